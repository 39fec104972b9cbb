/*
 * Implements the playback waits as short sleeps on the calling thread.
 */
#include "frame_clock.h"

#include "tick_count.h"

#include <chrono>
#include <thread>

namespace {

void SleepMilliseconds(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace

std::uint32_t FrameClock::TickCount() {
    return MonotonicTickCount();
}

void FrameClock::WaitForFrame(int, std::uint32_t delay) {
    do {
        // Sleeping comes before the test, so even a delay of 0 yields for a millisecond. frameTick
        // is read afresh after each sleep.
        SleepMilliseconds(1);
    } while (MonotonicTickCount() - m_state.frameTick < delay && m_state.running != 0);
}

void FrameClock::PausedWait() {
    SleepMilliseconds(10);
}

void FrameClock::SoundWait() {
    SleepMilliseconds(2);
}
