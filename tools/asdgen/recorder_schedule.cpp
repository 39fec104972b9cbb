/*
 * Lists the chunks of a recording kind by kind, each with its due time in microseconds, and sorts
 * them into file order; it also makes the jitter and the clamped values for G samples.
 */
#include "recorder_schedule.h"

#include <algorithm>
#include <cmath>

namespace asdgen {

namespace {
constexpr int kGsensorClamp = 3900;
}

std::vector<DueChunk> RecorderSchedule(std::int64_t totalUs, int framesPerSecond, bool gps,
                                       bool sound) {
    const std::int64_t rearOffsetUs = 500'000 / framesPerSecond;
    std::vector<DueChunk> due;
    for (std::uint32_t i = 0; std::int64_t{i} * 1'000'000 / framesPerSecond < totalUs; ++i) {
        // Working from the index instead of adding a rounded period stops error piling up: at 15
        // frames per second frame 1 is due at 66666 and frame 15 at exactly 1000000.
        const std::int64_t us = std::int64_t{i} * 1'000'000 / framesPerSecond;
        due.push_back({us, ChunkKind::Front, i});
        due.push_back({us + rearOffsetUs, ChunkKind::Rear, i});
    }
    for (std::uint32_t j = 0; sound && j * kSoundBlockUs < totalUs; ++j) {
        due.push_back({j * kSoundBlockUs, ChunkKind::Sound, j});
    }
    for (std::uint32_t s = 0; gps && s * std::int64_t{1'000'000} < totalUs; ++s) {
        due.push_back({s * std::int64_t{1'000'000}, ChunkKind::Gps, s});
    }
    for (std::uint32_t m = 0; m * kGsensorPeriodUs < totalUs; ++m) {
        due.push_back({m * kGsensorPeriodUs, ChunkKind::GSensor, m});
    }
    // The comparison breaks ties by kind, so with everything asked for, time 0 gives GPS,
    // G-sensor, sound, front.
    std::sort(due.begin(), due.end());
    return due;
}

int RoadJitter(std::uint32_t sample, std::uint32_t axis) {
    const std::uint32_t h = (sample * 2654435761u) ^ (axis * 40503u + 0x9E37u);
    // A remainder of 0 to 24, less 12, gives -12 to 12.
    return static_cast<int>((h >> 13) % 25) - 12;
}

std::int16_t GsensorAxis(double value) {
    return static_cast<std::int16_t>(
        std::clamp(static_cast<int>(std::lround(value)), -kGsensorClamp, kGsensorClamp));
}

} // namespace asdgen
