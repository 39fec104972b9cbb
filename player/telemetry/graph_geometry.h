// Where the G-sensor graph draws its curves and cursor. No Qt.
#pragma once

#include "gsensor_history.h"

namespace telemetry {

inline constexpr int kGraphWidth = 404;
inline constexpr int kGraphHeight = 183;
inline constexpr int kGraphSamplesShown = 30;
inline constexpr int kGraphFirstX = 40;
inline constexpr int kGraphStepX = 11;
inline constexpr int kGraphCursorTop = 40;
inline constexpr int kGraphCursorBottom = 130;
inline constexpr int kGraphMarkTop = 135;
inline constexpr int kGraphMarkBottom = 145;
inline constexpr int kGraphMarkHalfWidth = 5;
inline constexpr int kGraphLabelY = 165;
inline constexpr int kGraphLabelX[3] = {40, 160, 280};

// Screen row of a raw value (1/1024 g): rounded toward zero to a multiple of 100,
// about 29 pixels per g, positive upwards, 0 at row 92.
int GraphY(int value);

// The history entries drawn when the graph stands at index n: [first, end).
// The entry at n itself is not drawn; no entries at all when n is 0.
struct GraphSpan {
    int first = 0;
    int end = 0;
    bool Empty() const { return end <= first; }
};
GraphSpan GraphSpanAt(int index);

// Column of entry i in a span starting at first.
inline int GraphX(int entry, int first) {
    return kGraphFirstX + kGraphStepX * (entry - first);
}

// Column of the cursor: the last entry drawn. Only meaningful for a span that is not empty.
inline int GraphCursorX(const GraphSpan& span) {
    return GraphX(span.end - 1, span.first);
}

// An index the graph may stand at: 0 .. kGsensorHistorySize. Standing at n reads the
// entries below n, so no index reads past the history.
int ClampGraphIndex(int index);

} // namespace telemetry
