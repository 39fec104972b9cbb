/*
 * Turns end-exclusive coordinates into Qt calls: lines are worked out pixel by pixel, and ellipses
 * get a smaller rectangle.
 */
#include "gdi_painter.h"

#include <QPainter>
#include <cstdlib>

namespace gdi {

std::vector<QPoint> LinePixels(QPoint from, QPoint to) {
    // Bresenham's line, stopping before the end point.
    std::vector<QPoint> pixels;
    const int dx = std::abs(to.x() - from.x());
    const int dy = -std::abs(to.y() - from.y());
    const int sx = from.x() < to.x() ? 1 : -1;
    const int sy = from.y() < to.y() ? 1 : -1;
    int err = dx + dy;
    QPoint p = from;
    while (p != to) {
        pixels.push_back(p);
        // Both tests use this one doubled error, so a pass may step on both axes: (0, 0) to (3, 1)
        // gives (0, 0), (1, 0), (2, 1).
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            p.rx() += sx;
        }
        if (e2 <= dx) {
            err += dx;
            p.ry() += sy;
        }
    }
    return pixels;
}

void DrawLine(QPainter& painter, QPoint from, QPoint to) {
    const std::vector<QPoint> pixels = LinePixels(from, to);
    if (!pixels.empty()) {
        painter.drawPoints(pixels.data(), static_cast<int>(pixels.size()));
    }
}

void DrawPolyline(QPainter& painter, const std::vector<QPoint>& points) {
    for (std::size_t i = 1; i < points.size(); ++i) {
        DrawLine(painter, points[i - 1], points[i]);
    }
}

// For 73..87 the rectangle is 13 wide and the outline covers the 14 columns 73 to 86.
void DrawEllipse(QPainter& painter, int left, int top, int right, int bottom) {
    // Qt's aliased outline covers width + 1 pixels.
    painter.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
}

} // namespace gdi
