// Real time for the engine: the millisecond tick and the waits that pace playback.
#pragma once

#include "engine_state.h"

#include <cstdint>

// Milliseconds of a monotonic clock; wraps like a 32-bit tick count.
std::uint32_t MonotonicTickCount();

// Sleeps in 1 ms steps until `delay` ms have passed since the engine's frame tick,
// or until running is 0.
void WaitUntilFrameDue(const EngineState& state, std::uint32_t delay);

void SleepMilliseconds(int ms);
