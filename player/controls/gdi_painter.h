// Drawing with the coordinate conventions the controls' geometry is given in:
// lines and boxes leave out their end point (a line to (x, y) stops one pixel short;
// an ellipse in the box 73..87 is 14 pixels wide). Qt's own shapes include it.
// UI thread only, like every QPainter on a widget.
#pragma once

#include <QPoint>
#include <QRect>
#include <vector>

class QPainter;

namespace gdi {

// The pixels of a straight line from `from` up to, not including, `to`.
std::vector<QPoint> LinePixels(QPoint from, QPoint to);

// A line in the painter's pen colour, end point left out.
void DrawLine(QPainter& painter, QPoint from, QPoint to);

// Joined lines through the points, as successive line-to calls: every point but the
// last is drawn. A single point draws nothing.
void DrawPolyline(QPainter& painter, const std::vector<QPoint>& points);

// An ellipse inside the box from (left, top) to (right, bottom), right and bottom left
// out: outline in the pen, filled with the brush.
void DrawEllipse(QPainter& painter, int left, int top, int right, int bottom);

} // namespace gdi
