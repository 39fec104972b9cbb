// Where an enlarged video window goes: its own rectangle when that lies on the screen's
// available area, else moved the least distance onto it (its top-left corner kept on the
// area when the window is larger than the area).
#pragma once

#include <QRect>

QRect PlaceOnScreen(const QRect& wanted, const QRect& available);
