// The one QApplication of a widget test binary: created on first use, offscreen unless
// the environment names a platform, and never destroyed. Input events create Qt's
// pointing device, and tearing that down among static destructors after a static
// QApplication crashes at exit. Call it before creating any widget.
#pragma once

#include <QApplication>

#include <cstdlib>

inline QApplication& OffscreenApp() {
    static int argc = 1;
    static char name[] = "widget_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // The map window's web view shares the GL context with the widgets.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        return new QApplication(argc, argv);
    }();
    return *app;
}
