// The light grey behind the settings and password dialogs and their caption bands.
#pragma once

#include <QColor>

inline const QColor kDialogBackground(230, 230, 230);
