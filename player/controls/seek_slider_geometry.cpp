#include "seek_slider_geometry.h"

#include <QStyle>
#include <algorithm>

namespace seek_slider {

int Layout::Span() const {
    return std::max(0, width - 2 * MARGIN - 1);
}

QRect Layout::Channel() const {
    return {MARGIN - 2, height / 2 - CHANNEL_HEIGHT / 2, Span() + 5, CHANNEL_HEIGHT};
}

QRect Layout::Thumb(int position) const {
    const int thumbHeight = std::min(THUMB_MAX_HEIGHT, height - 4);
    if (thumbHeight <= THUMB_WIDTH) {
        return {};
    }
    const int centre = MARGIN + QStyle::sliderPositionFromValue(minimum, maximum, position, Span());
    return {centre - THUMB_WIDTH / 2, (height - thumbHeight) / 2, THUMB_WIDTH, thumbHeight};
}

int Layout::PositionAt(int x) const {
    return QStyle::sliderValueFromPosition(minimum, maximum, std::clamp(x - MARGIN, 0, Span()),
                                           Span());
}

} // namespace seek_slider
