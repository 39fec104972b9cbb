/*
 * Checks that RealTimePlayhead turns elapsed time into whole frames of consumed bytes, capped by
 * what is queued. The time points are made up, so nothing here waits. The steps of the first test
 * share one playhead, so each result depends on the calls before it.
 */
#include "real_time_playhead.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Clock = RealTimePlayhead::Clock;

// 8000 samples per second, 16 bits, 2 channels.
constexpr std::uint32_t kBytesPerSecond = 32000;
constexpr std::uint32_t kBlockAlign = 4;

TEST(RealTimePlayhead, ConsumesAtTheRateAndNeverMoreThanQueued) {
    RealTimePlayhead playhead(kBytesPerSecond, kBlockAlign);
    const Clock::time_point start{};
    playhead.Restart(start);

    struct Step {
        const char* what;
        Clock::duration at;
        std::size_t queued;
        std::size_t consumed;
    };
    // At 32000 bytes per second 128 ms is 4096 bytes. 0.1 ms is 3.2 bytes, less than a 4-byte
    // frame, so that time must carry over for 0.2 ms (6.4 bytes) to give 4.
    const Step steps[] = {
        {"idle second is not banked", 1000ms, 0, 0},
        {"block queued", 1000ms, 8192, 0},
        {"128 ms later", 1128ms, 8192, 4096},
        {"0.1 ms is less than a frame", 1128100us, 4096, 0},
        {"0.2 ms makes one frame", 1128200us, 4096, 4},
        {"long after: only what is queued", 5000ms, 4092, 4092},
        {"queued right after running dry", 5000ms, 8192, 0},
        {"256 ms after queueing", 5256ms, 8192, 8192},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(playhead.Advance(start + step.at, step.queued), step.consumed);
    }
}

TEST(RealTimePlayhead, RestartDropsElapsedTime) {
    RealTimePlayhead playhead(kBytesPerSecond, kBlockAlign);
    const Clock::time_point start{};
    playhead.Restart(start);
    playhead.Restart(start + 1s);
    // Only the 64 ms since the second Restart count: 64 * 32 = 2048 bytes.
    EXPECT_EQ(playhead.Advance(start + 1s + 64ms, 8192), 2048u);
}

} // namespace
