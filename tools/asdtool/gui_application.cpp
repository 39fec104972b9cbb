#include "gui_application.h"

#include <QLoggingCategory>

std::unique_ptr<QGuiApplication> OffscreenApplication() {
    // They outlive the application, as Qt needs; Qt takes the platform arguments out,
    // so each application gets them afresh.
    static char name[] = "asdtool", platform[] = "-platform", offscreen[] = "offscreen";
    static char* argv[4];
    static int argc;
    if (QCoreApplication::instance() != nullptr) {
        return nullptr;
    }
    argc = 3;
    argv[0] = name;
    argv[1] = platform;
    argv[2] = offscreen;
    argv[3] = nullptr;
    QLoggingCategory::setFilterRules(QStringLiteral("default.warning=false"));
    return std::make_unique<QGuiApplication>(argc, argv);
}
