#include "seek_slider_geometry.h"

#include <QStyle>
#include <algorithm>
#include <cstdlib>

namespace seek_slider {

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

QRect Layout::Tick(int position) const {
    const int top = std::max(0, Channel().top() - 1 - kTickHeight);
    const int bottom = std::max(top, Channel().top() - 2);
    return {CentreOf(position) - kTickWidth / 2, top, kTickWidth, bottom - top + 1};
}

std::optional<std::size_t> Layout::TickAt(std::span<const int> positions, QPoint point) const {
    std::optional<std::size_t> nearest;
    int nearestDistance = 0;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const QRect tick = Tick(positions[i]);
        const QRect reach = tick.adjusted(-kTickReach, -kTickReach, kTickReach, kTickReach);
        const int distance = std::abs(point.x() - tick.center().x());
        if (reach.contains(point) && (!nearest || distance < nearestDistance)) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    return nearest;
}

int Layout::PositionAt(int x) const {
    return QStyle::sliderValueFromPosition(minimum, maximum, std::clamp(x - kMargin, 0, Span()),
                                           Span());
}

} // namespace seek_slider
