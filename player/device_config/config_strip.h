// The decorative strip along the left edge of the settings dialog, drawn in code.
#pragma once

#include <QPixmap>

inline constexpr int kConfigStripWidth = 99;
inline constexpr int kConfigStripHeight = 374;

QPixmap ConfigStripBitmap();
