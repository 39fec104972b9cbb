/*
 * Maps raw sample values to screen rows and a graph index to the run of history entries drawn for
 * it.
 */
#include "graph_geometry.h"

#include <algorithm>

namespace telemetry {

int GraphY(int value) {
    const int q = value / 100;
    // Integer division throughout: 0 gives 152 - 60 = 92, and 1024 is cut to 1000, giving 152 - 89
    // = 63.
    return 152 - (q * 100 + 2048) / 34;
}

GraphSpan GraphSpanAt(int index) {
    const int n = ClampGraphIndex(index);
    // Index 50 gives entries 20 to 49; index 12 gives 0 to 11.
    return {n > kGraphSamplesShown ? n - kGraphSamplesShown : 0, n};
}

int ClampGraphIndex(int index) {
    return std::clamp(index, 0, static_cast<int>(kGsensorHistorySize));
}

} // namespace telemetry
