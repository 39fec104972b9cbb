/*
 * Maps slider positions to pixel columns and back, so that drawing and mouse hits agree. Qt's
 * slider functions spread the range over a track starting kMargin pixels in, and the thumb, the
 * ticks and the hit test all use that one mapping.
 */
#include "seek_slider_geometry.h"

#include <QStyle>
#include <algorithm>
#include <cstdlib>

namespace seek_slider {

// The distance between the two end columns: a width of 117 gives 100, so thumb centres run from
// column 8 to 108. A very narrow control gives 0, not a negative span.
int Layout::Span() const {
    return std::max(0, width - 2 * kMargin - 1);
}

QRect Layout::Channel() const {
    return {kMargin - 2, height / 2 - kChannelHeight / 2, Span() + 5, kChannelHeight};
}

QRect Layout::Thumb(int position) const {
    const int thumbHeight = std::min(kThumbMaxHeight, height - 4);
    if (thumbHeight <= kThumbWidth) {
        return {};
    }
    return {CentreOf(position) - kThumbWidth / 2, (height - thumbHeight) / 2, kThumbWidth,
            thumbHeight};
}

int Layout::CentreOf(int position) const {
    return kMargin + QStyle::sliderPositionFromValue(minimum, maximum, position, Span());
}

int Layout::PositionAt(int x) const {
    return QStyle::sliderValueFromPosition(minimum, maximum, std::clamp(x - kMargin, 0, Span()),
                                           Span());
}

// At height 24 the channel's top is row 10, so the tick fills rows 4 to 8 and row 9 stays blank.
QRect Layout::Tick(int position) const {
    const int top = std::max(0, Channel().top() - 1 - kTickHeight);
    const int bottom = std::max(top, Channel().top() - 2);
    return {CentreOf(position) - kTickWidth / 2, top, kTickWidth, bottom - top + 1};
}

std::vector<std::size_t> Layout::TicksAt(std::span<const int> positions, QPoint point) const {
    std::vector<std::size_t> near;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const QRect reach =
            Tick(positions[i]).adjusted(-kTickReach, -kTickReach, kTickReach, kTickReach);
        if (reach.contains(point)) {
            near.push_back(i);
        }
    }
    auto distance = [&](std::size_t i) {
        return std::abs(point.x() - Tick(positions[i]).center().x());
    };
    std::stable_sort(near.begin(), near.end(),
                     [&](std::size_t a, std::size_t b) { return distance(a) < distance(b); });
    return near;
}

} // namespace seek_slider
