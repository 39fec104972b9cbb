/*
 * Converts between a value and its place on a track, and sorts rectangles into reading order,
 * keeping no state between calls. SkinThumbRect and SkinValueAt both measure travel as the track's
 * width less the thumb's, and both round to nearest, so drawing and mouse input agree.
 */
#include "skin_geometry.h"

#include <algorithm>
#include <numeric>

QRect SkinThumbRect(const SkinTrack& track, int value) {
    const int travel = std::max(track.rect.width() - track.thumb.width(), 0);
    const double span = static_cast<double>(track.maximum) - track.minimum;
    // Clamping keeps the thumb on the track for a value out of range, and an empty range gives 0
    // instead of a division by zero. With range 0 to 100, value 25, and a track 210 wide with a
    // thumb 10 wide, travel is 200 and the thumb starts 50 right of the track's left edge.
    const double share =
        span > 0 ? (std::clamp(value, track.minimum, track.maximum) - track.minimum) / span : 0.0;
    const int x = track.rect.left() + static_cast<int>(share * travel + 0.5);
    const int y = track.rect.center().y() - track.thumb.height() / 2;
    return QRect(QPoint(x, y), track.thumb);
}

int SkinValueAt(const SkinTrack& track, int x, int current) {
    const int width = track.thumb.width();
    const int travel = track.rect.width() - width;
    // This also keeps zero out of the division below.
    if (travel <= 0) {
        return current;
    }
    const int position = std::clamp(x - track.rect.left() - width / 2, 0, travel);
    // Subtracting as doubles avoids integer overflow on a very wide range.
    const double span = static_cast<double>(track.maximum) - track.minimum;
    return track.minimum + static_cast<int>(position * span / travel + 0.5);
}

int SkinWheelStep(int minimum, int maximum) {
    return std::max(1, (maximum - minimum) / 20);
}

std::vector<int> ReadingOrder(const std::vector<QRect>& rects) {
    std::vector<int> order(rects.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return rects[a].top() < rects[b].top(); });
    // Each row is a run of the top-sorted list, at least its first rectangle; then every
    // row is sorted left to right.
    auto rowStart = order.begin();
    while (rowStart != order.end()) {
        const QRect& first = rects[*rowStart];
        // A first rectangle with top 10 and height 20 has its middle at 20: a top of 20 still
        // joins the row, 21 starts the next.
        const int middle = first.top() + first.height() / 2;
        const auto rowEnd = std::find_if(std::next(rowStart), order.end(),
                                         [&](int index) { return rects[index].top() > middle; });
        std::stable_sort(rowStart, rowEnd,
                         [&](int a, int b) { return rects[a].left() < rects[b].left(); });
        rowStart = rowEnd;
    }
    return order;
}
