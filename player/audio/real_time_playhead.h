// Stands in for a sound device's playback when no device could be opened.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

// Says how many queued bytes a device playing in real time would have consumed by a given
// moment. Time spent with nothing queued is not banked: when the queue runs dry the count
// starts again from the moment of the next call, so a block queued after a pause takes its
// full duration. It never reports more than is queued.
//
// Threads: not thread safe; the owner serialises the calls.
class RealTimePlayhead {
public:
    using Clock = std::chrono::steady_clock;

    // `blockAlign` bytes make one sample frame; consumption moves in whole frames.
    RealTimePlayhead(std::uint32_t bytesPerSecond, std::uint32_t blockAlign);

    // Starts counting from `now` with nothing consumed.
    void Restart(Clock::time_point now);
    // Bytes consumed since the previous call, at most `queuedBytes` (what is queued now).
    std::size_t Advance(Clock::time_point now, std::size_t queuedBytes);

private:
    std::uint32_t m_bytesPerSecond;
    std::uint32_t m_blockAlign;
    Clock::time_point m_start;
    // Bytes consumed between m_start and the previous call.
    std::uint64_t m_consumed = 0;
};
