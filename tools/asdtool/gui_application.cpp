#include "gui_application.h"

#include <QLoggingCategory>

std::unique_ptr<QGuiApplication> OffscreenApplication() {
    static int argc = 3;
    static char name[] = "asdtool", platform[] = "-platform", offscreen[] = "offscreen";
    static char* argv[] = {name, platform, offscreen, nullptr};
    if (QCoreApplication::instance() != nullptr) {
        return nullptr;
    }
    QLoggingCategory::setFilterRules(QStringLiteral("default.warning=false"));
    return std::make_unique<QGuiApplication>(argc, argv);
}
