// The player's playback clock: real time, with waits that sleep.
// Threads as PlaybackClock says; the waits read the shared EngineState only.
#pragma once

#include "engine_state.h"
#include "playback_clock.h"

class FrameClock : public PlaybackClock {
public:
    explicit FrameClock(const EngineState& state) : m_state(state) {}

    std::uint32_t TickCount() override;
    // Sleeps in 1 ms steps until the delay has passed or running is 0.
    void WaitForFrame(int interval, std::uint32_t delay) override;
    void PausedWait() override;
    void SoundWait() override;

private:
    const EngineState& m_state;
};
