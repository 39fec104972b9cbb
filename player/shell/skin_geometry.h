// Where the face's elements are and what a mouse position means for them: the top-most
// element under a point, a value thumb's rectangle, the value at a mouse position and a
// wheel notch's step. Plain arithmetic over rectangles, without widgets.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <iterator>
#include <vector>

// A value element's track: its rectangle and range, and its thumb's size.
struct SkinTrack {
    QRect rect;
    int minimum = 0;
    int maximum = 0;
    QSize thumb;
};

// The index of the last item (the one drawn on top) whose rectangle holds `point`, or -1.
// `rectOf` gives an item's rectangle; by default the items are rectangles.
template <typename Items = std::vector<QRect>, typename RectOf = std::identity>
int TopmostAt(const Items& items, const QPoint& point, RectOf rectOf = {}) {
    for (int index = static_cast<int>(std::size(items)) - 1; index >= 0; --index) {
        if (std::invoke(rectOf, items[index]).contains(point)) {
            return index;
        }
    }
    return -1;
}

// The thumb of `track` at `value`, centred vertically on the track; its left edge moves
// from the track's left edge (minimum) to where its right edge meets the track's (maximum).
QRect SkinThumbRect(const SkinTrack& track, int value);

// The value whose thumb is centred on `x`, rounded to the nearest; `current` when the thumb
// fills the track and cannot move.
int SkinValueAt(const SkinTrack& track, int x, int current);

// How far one wheel notch moves a value: a twentieth of the range, at least 1.
int SkinWheelStep(int minimum, int maximum);

// The order in which a reader takes in the rectangles: rows top to bottom, each row left
// to right. A rectangle joins the row above when its top lies above that row's first
// rectangle's middle, so items a few pixels out of line still share a row. Indices into
// `rects`, each once.
std::vector<int> ReadingOrder(const std::vector<QRect>& rects);
