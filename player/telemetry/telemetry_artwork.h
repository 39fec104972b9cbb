// The background pictures and fonts of the three telemetry displays, drawn in code at the
// displays' sizes. A background is drawn for a pixel ratio (device pixels per display
// pixel: the screen's ratio times the face's scale), so that it is as sharp as the screen;
// the image has that many pixels per display pixel.
#pragma once

#include "needle_geometry.h"

#include <QFont>
#include <QImage>
#include <QPainter>

namespace telemetry {

// 404 x 183: the plot area with a grid at 0, +-1 g and +-2 g and a strip for the labels.
QImage GraphBackground(qreal ratio);

// 160 x 204: a compass rose centred on (80, 80) and a panel below it for the position.
QImage CompassBackground(qreal ratio);

// 206 x 206: a speed dial centred on (103, 103) marked 0 to 270, one degree per unit.
QImage SpeedDialBackground(qreal ratio);

// The displays' heavy sans-serif font at a pixel size.
QFont DisplayFont(int pixelSize);

// The red needle of the compass and the speed dial, with its dark red hub drawn
// in the end-exclusive box (left, top) to (right, bottom).
void DrawNeedle(QPainter& p, const NeedlePoints& needle, int left, int top, int right, int bottom);

} // namespace telemetry
