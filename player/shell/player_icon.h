// The player's logo, the icon of its windows and of the about box.
#pragma once

#include <QIcon>

inline QIcon PlayerIcon() {
    return QIcon(QStringLiteral(":/player/logo.png"));
}
