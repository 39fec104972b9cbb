// The one QApplication of a widget test binary: created on first use, offscreen unless
// the environment names a platform, and never destroyed. Input events create Qt's
// pointing device, and tearing that down among static destructors after a static
// QApplication crashes at exit. Call it before creating any widget.
#pragma once

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Data and configuration folders of the running test's own (ctest runs tests side by
// side): the map pages, map settings and remembered state one test writes never meet
// another's. A test that needs other folders sets them after this.
inline void UseTestXdgFolders() {
    const char* base = std::getenv("ASD_TEST_TMP");
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    if (base == nullptr || info == nullptr) {
        return;
    }
    const std::filesystem::path root = std::filesystem::path(base) / "xdg" /
                                       (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(root);
    for (const char* kind : {"data", "config"}) {
        std::filesystem::create_directories(root / kind);
    }
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
}

inline QApplication& OffscreenApp() {
    static int argc = 1;
    static char name[] = "widget_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        UseTestXdgFolders();
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // The map window's web view shares the GL context with the widgets.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        return new QApplication(argc, argv);
    }();
    return *app;
}
