// One QApplication for a test binary that sends input events, created on first use and
// never destroyed: input events create Qt's pointing device, and tearing that down among
// static destructors after a static QApplication crashes at exit.
#pragma once

#include <QApplication>

inline QApplication& OffscreenApp() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
