// Where the seek slider draws its channel and thumb, and which position a column means.
// Horizontal sliders only.
#pragma once

#include <QRect>

namespace seek_slider {

inline constexpr int kThumbWidth = 11;
inline constexpr int kThumbMaxHeight = 21;
inline constexpr int kChannelHeight = 4;
// Distance from each end of the control to the centre of the thumb at that end.
inline constexpr int kMargin = 8;

struct Layout {
    int width = 0;
    int height = 0;
    int minimum = 0;
    int maximum = 0;

    // The channel the thumb runs along.
    QRect Channel() const;
    // The thumb standing at a position. Empty when the control is too low for a thumb
    // taller than it is wide (such a thumb is not drawn).
    QRect Thumb(int position) const;
    // The position whose thumb centre is nearest to column x, within the range.
    int PositionAt(int x) const;

private:
    int Span() const;
};

} // namespace seek_slider
