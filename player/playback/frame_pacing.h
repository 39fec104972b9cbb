// Frame pacing: how long the engine waits before it shows a video chunk, from the
// capture times of the chunk and of the one shown before it.
#pragma once

#include "engine_state.h"

#include <cstdint>
#include <optional>

// Milliseconds from `last` to `now` in the direction of play; nothing when that is
// negative or longer than 5 s (a gap in the recording is not waited for).
std::optional<std::int64_t> CaptureInterval(CaptureTime last, CaptureTime now, bool backward);

// The wait for an interval: 80 % of it, scaled by the speed factor from -3 (x8) to
// 3 (/16).
std::uint32_t FrameDelay(std::int64_t interval, int speedFactor);
