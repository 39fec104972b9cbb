// The G-sensor samples of the file being played, kept so that backward play can
// redraw earlier samples. Owned by the main window; the engine hands it to the graph,
// which writes and reads it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

struct GSensorEntry {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t z = 0;
};

inline constexpr std::size_t kGsensorHistorySize = 3000;

using GSensorHistory = std::array<GSensorEntry, kGsensorHistorySize>;
