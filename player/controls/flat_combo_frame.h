// The two-colour frame of the flat combo box: eight lines round the box and eight round
// its drop-down button, each from a point up to, not including, the second.
#pragma once

#include <QColor>
#include <QPoint>
#include <array>

namespace flat_combo {

inline const QColor kDark(0, 0, 100);
inline const QColor kLight(230, 230, 230);

struct FrameLine {
    bool dark = false;
    QPoint from;
    QPoint to;
};

// For a box of width x height pixels (client and window rectangles coincide here):
// outer edge dark at the top and left and light at the bottom and right, inner edge the
// opposite; then the same frame round the drop-down button at the right.
std::array<FrameLine, 16> FrameLines(int width, int height);

} // namespace flat_combo
