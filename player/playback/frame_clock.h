// The player's playback clock: real time, with waits that sleep.
// Threads as PlaybackClock says; the waits read the shared EngineState only.
#pragma once

#include "engine_state.h"
#include "playback_clock.h"

#include <atomic>
#include <cstdint>

class FrameClock : public PlaybackClock {
public:
    explicit FrameClock(const EngineState& state) : m_state(state) {}

    std::uint32_t TickCount() override;
    // Sleeps until the delay has passed since the frame tick, or running is 0.
    void WaitForFrame(int interval, std::uint32_t delay) override;
    void PausedWait() override;
    void SoundWait() override;

private:
    const EngineState& m_state;
    // When TickCount was last called, in steady-clock nanoseconds: the exact moment behind
    // the millisecond frame tick. Written by whichever thread takes a tick.
    std::atomic<std::int64_t> m_lastTickNs{0};
};
