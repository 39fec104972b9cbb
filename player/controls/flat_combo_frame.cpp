/*
 * Computes the frame as a fixed table, in which a later line covers an earlier one where they
 * share a pixel, such as (R - 2, B - 1).
 */
#include "flat_combo_frame.h"

namespace flat_combo {

std::array<FrameLine, 16> FrameLines(int width, int height) {
    const int L = 0, T = 0, R = width, B = height;
    const int r = width, t = 0, b = height;
    // The button's box: for 100 x 20 pixels it runs from (82, 2) to (97, 17).
    const int x1 = r - 18, y1 = t + 2, x2 = r - 3, y2 = b - 3;
    return {{
        {true, {L, T}, {R - 1, T}},
        {true, {L, T}, {L, B - 1}},
        {true, {L, B - 2}, {R - 1, B - 2}},
        {true, {R - 2, B - 1}, {R - 2, T}},
        {false, {L, B - 1}, {R - 1, B - 1}},
        {false, {R - 1, B - 1}, {R - 1, T}},
        {false, {L + 1, T + 1}, {R - 2, T + 1}},
        {false, {L + 1, T + 1}, {L + 1, B - 2}},

        {true, {x1, y1}, {x2, y1}},
        {true, {x1, y1}, {x1, y2}},
        {true, {x1, y2 - 1}, {x2, y2 - 1}},
        {true, {x2 - 1, y2}, {x2 - 1, y1}},
        {false, {x1, y2}, {x2, y2}},
        {false, {x2, y2}, {x2, y1}},
        {false, {r - 17, t + 3}, {x2 - 1, t + 3}},
        {false, {r - 17, t + 3}, {r - 17, y2 - 1}},
    }};
}

} // namespace flat_combo
