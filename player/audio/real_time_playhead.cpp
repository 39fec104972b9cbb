/*
 * Turns the time elapsed since a start moment into a running total of consumed bytes, so that each
 * call of Advance reports only the growth since the one before.
 */
#include "real_time_playhead.h"

RealTimePlayhead::RealTimePlayhead(std::uint32_t bytesPerSecond, std::uint32_t blockAlign)
    : m_bytesPerSecond(bytesPerSecond), m_blockAlign(blockAlign == 0 ? 1 : blockAlign) {}

void RealTimePlayhead::Restart(Clock::time_point now) {
    m_start = now;
    m_consumed = 0;
}

std::size_t RealTimePlayhead::Advance(Clock::time_point now, std::size_t queuedBytes) {
    if (queuedBytes == 0) {
        Restart(now);
        return 0;
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(now - m_start);
    if (elapsed.count() <= 0) {
        return 0;
    }
    // At 16000 bytes per second and 2-byte frames, 200 µs gives 3 bytes, cut to 2. The total is
    // counted from m_start, so the cut byte still counts in later calls.
    std::uint64_t due = static_cast<std::uint64_t>(elapsed.count()) * m_bytesPerSecond / 1000000;
    due -= due % m_blockAlign;
    const std::uint64_t fresh = due > m_consumed ? due - m_consumed : 0;
    if (fresh >= queuedBytes) {
        // The queue ran dry before now: what was queued is all played, and the time since
        // then is dropped.
        Restart(now);
        return queuedBytes;
    }
    m_consumed += fresh;
    return static_cast<std::size_t>(fresh);
}
