#include "frame_clock.h"

#include <chrono>
#include <thread>

std::uint32_t MonotonicTickCount() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void WaitUntilFrameDue(const EngineState& state, std::uint32_t delay) {
    do {
        SleepMilliseconds(1);
    } while (MonotonicTickCount() - state.frameTick < delay && state.running != 0);
}

void SleepMilliseconds(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
