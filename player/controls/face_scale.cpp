/*
 * Finds the factor that shrinks a face to the room available, and converts sizes and rectangles to
 * widget pixels and points back to the face.
 */
#include "face_scale.h"

#include <algorithm>
#include <cmath>

namespace face_scale {

double FitFactor(const QSize& face, const QSize& available) {
    if (available.isEmpty() || face.isEmpty()) {
        return 1.0;
    }
    // The tighter direction decides, and 1.0 prevents enlarging: 800 x 600 in 400 x 450 gives 0.5,
    // unless kSmallest is larger.
    const double factor = std::min({1.0, static_cast<double>(available.width()) / face.width(),
                                    static_cast<double>(available.height()) / face.height()});
    return std::max(factor, kSmallest);
}

QSize ToWidget(const QSize& size, double factor) {
    return QSize(static_cast<int>(std::lround(size.width() * factor)),
                 static_cast<int>(std::lround(size.height() * factor)));
}

QRect ToWidget(const QRect& rect, double factor) {
    const auto scaled = [factor](int value) {
        return static_cast<int>(std::lround(value * factor));
    };
    // Edges are rounded, not widths, so neighbours still meet: at 0.5, left 3 and width 3 become 2
    // and 1, and a neighbour at 6 starts at 3.
    const QPoint topLeft(scaled(rect.left()), scaled(rect.top()));
    const QPoint end(scaled(rect.left() + rect.width()), scaled(rect.top() + rect.height()));
    return QRect(topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y()));
}

QPoint ToFace(const QPointF& point, double factor) {
    return QPoint(static_cast<int>(std::floor(point.x() / factor)),
                  static_cast<int>(std::floor(point.y() / factor)));
}

} // namespace face_scale
