#include "seek_slider_geometry.h"

#include <QStyle>
#include <algorithm>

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
    const int centre =
        kMargin + QStyle::sliderPositionFromValue(minimum, maximum, position, Span());
    return {centre - kThumbWidth / 2, (height - thumbHeight) / 2, kThumbWidth, thumbHeight};
}

int Layout::PositionAt(int x) const {
    return QStyle::sliderValueFromPosition(minimum, maximum, std::clamp(x - kMargin, 0, Span()),
                                           Span());
}

} // namespace seek_slider
