#include "frame_clock.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// The longest single sleep of a frame wait, so that a stop is noticed soon.
constexpr std::chrono::milliseconds kLongestSleep{10};

void SleepMilliseconds(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace

std::uint32_t FrameClock::TickCount() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    m_lastTickNs = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// Sleeps straight to the moment `delay` ms after the frame tick was taken, in slices short
// enough to notice a stop, and not at all when that moment has passed (decoding the frame
// may have used the whole delay). Sleeping 1 ms per look at a millisecond tick oversleeps
// every slice and waits at least 1 ms per frame, which kept the fast speeds short of their
// pace. When the frame tick came from this clock, the wait counts from the exact moment it
// was taken, not from the start of its millisecond.
void FrameClock::WaitForFrame(int, std::uint32_t delay) {
    using Clock = std::chrono::steady_clock;
    const std::uint32_t frameTick = m_state.frameTick;
    const auto taken = Clock::time_point(std::chrono::nanoseconds(m_lastTickNs.load()));
    const bool exact =
        static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(taken.time_since_epoch())
                .count()) == frameTick;
    const auto tickStart = [&] {
        const auto now =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch());
        return Clock::time_point(
            now - std::chrono::milliseconds(static_cast<std::uint32_t>(now.count()) - frameTick));
    };
    const auto due = (exact ? taken : tickStart()) + std::chrono::milliseconds(delay);
    while (m_state.running != 0) {
        const auto now = Clock::now();
        if (now >= due) {
            return;
        }
        std::this_thread::sleep_until(std::min(due, now + kLongestSleep));
    }
}

void FrameClock::PausedWait() {
    SleepMilliseconds(10);
}

void FrameClock::SoundWait() {
    SleepMilliseconds(2);
}
