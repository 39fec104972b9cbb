// When the recorder writes each chunk of a recording, and how it writes a G value: shared
// by the sample card and the event drives.
#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

namespace asdgen {

inline constexpr std::int64_t kGsensorPeriodUs = 330'000;
inline constexpr std::int64_t kSoundBlockUs = 256'000;
inline constexpr double kGsensorOneG = 1024.0;

// Chunk kinds in the order the recorder writes those falling due at the same moment.
enum class ChunkKind { Gps, GSensor, Sound, Front, Rear };

struct DueChunk {
    std::int64_t us; // from the recording's start
    ChunkKind kind;
    std::uint32_t index; // of its kind

    bool operator<(const DueChunk& o) const {
        return std::tie(us, kind, index) < std::tie(o.us, o.kind, o.index);
    }
};

// Every chunk of a recording of totalUs in file order: both cameras at framesPerSecond
// (the rear camera half a frame later), a G sample every 330 ms, and when asked a GPS
// record every second and a sound block every 256 ms.
std::vector<DueChunk> RecorderSchedule(std::int64_t totalUs, int framesPerSecond, bool gps,
                                       bool sound);

// Road vibration: a small, repeatable jitter of a sample's axis, in 1/1024 g.
int RoadJitter(std::uint32_t sample, std::uint32_t axis);

// A G value in 1/1024 g as the sensor writes it: rounded, clamped inside its range.
std::int16_t GsensorAxis(double value);

} // namespace asdgen
