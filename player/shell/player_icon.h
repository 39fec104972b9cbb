// The player's icon, for its windows and the about box: the installed menu icon (the
// desktop entry's "asdplayer"), else the built-in logo when run from the build tree.
#pragma once

#include <QIcon>

inline QIcon PlayerIcon() {
    return QIcon::fromTheme(QStringLiteral("asdplayer"), QIcon(QStringLiteral(":/player/logo.png")));
}
