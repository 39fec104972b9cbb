// Where the seek slider draws its channel, thumb and event ticks, and which position a
// column means. Horizontal sliders only.
#pragma once

#include <QRect>
#include <span>
#include <vector>

namespace seek_slider {

inline constexpr int kThumbWidth = 11;
inline constexpr int kThumbMaxHeight = 21;
inline constexpr int kChannelHeight = 4;
// Distance from each end of the control to the centre of the thumb at that end.
inline constexpr int kMargin = 8;
// An event's tick: a small bar above the channel, centred where the thumb's centre
// stands at the event's position; a pointer this near it, across, is on it.
inline constexpr int kTickWidth = 3;
inline constexpr int kTickHeight = 5;
inline constexpr int kTickReach = 3;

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
    // The tick of an event at a position: above the channel, from the control's top at
    // the lowest.
    QRect Tick(int position) const;
    // The ticks under a point, as indexes into `positions`: those within reach, the
    // nearest first (in their order among equals); empty when no tick is.
    std::vector<std::size_t> TicksAt(std::span<const int> positions, QPoint point) const;

private:
    int Span() const;
    int CentreOf(int position) const;
};

} // namespace seek_slider
