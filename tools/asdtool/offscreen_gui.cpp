/*
 * Creates the offscreen application unless one exists, and sets up the encoder in both cases.
 */
#include "offscreen_gui.h"

#include "encoder_setup.h"

#include <QLoggingCategory>

std::unique_ptr<QGuiApplication> StartOffscreenGui() {
    // Static because Qt keeps references to argc and argv for the application's whole life.
    static int argc = 3;
    static char name[] = "asdtool", platform[] = "-platform", offscreen[] = "offscreen";
    static char* argv[] = {name, platform, offscreen, nullptr};
    std::unique_ptr<QGuiApplication> app;
    if (QCoreApplication::instance() == nullptr) {
        QLoggingCategory::setFilterRules(QStringLiteral("default.warning=false"));
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    SetUpEncoder();
    return app;
}
