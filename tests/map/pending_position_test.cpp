// The hand-over of the newest position from the playback thread to the map's timer.
#include "pending_position.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using Position = PendingPosition::Position;

TEST(PendingPosition, TakesTheNewestOnceAndThenNothing) {
    PendingPosition pending;
    EXPECT_EQ(pending.Take(), std::nullopt);
    // Ten positions are set with no take between them, so the newest replaces the rest: i = 9
    // leaves "47.379" and 59, and the next take finds nothing.
    for (int i = 0; i < 10; ++i) {
        pending.Set(("47.37" + std::to_string(i)).c_str(), "8.54", 50 + i);
    }
    EXPECT_EQ(pending.Take(), (Position{"47.379", "8.54", 59}));
    EXPECT_EQ(pending.Take(), std::nullopt);
    // The same texts again are a new position.
    pending.Set("47.379", "8.54", 59);
    EXPECT_EQ(pending.Take(), (Position{"47.379", "8.54", 59}));
}

TEST(PendingPosition, ZeroAndZeroIsNothingButOneZeroIsAPosition) {
    PendingPosition pending;
    // Both texts must be "0" for the position to count as none; the third value, 30, does not make
    // it one.
    pending.Set("0", "0", 30);
    EXPECT_EQ(pending.Take(), std::nullopt);
    pending.Set("0", "8.54", 30);
    EXPECT_EQ(pending.Take(), (Position{"0", "8.54", 30}));
    pending.Set("47.37", "0", 30);
    EXPECT_EQ(pending.Take(), (Position{"47.37", "0", 30}));
}

TEST(PendingPosition, KeepsNineteenCharacters) {
    PendingPosition pending;
    // The 23-character latitude is cut to its first 19, and the longitude, exactly 19 long, comes
    // through whole.
    pending.Set("12345678901234567890123", "1234567890123456789", 0);
    EXPECT_EQ(pending.Take(), (Position{"1234567890123456789", "1234567890123456789", 0}));
}

// A writer alternating two positions never lets the reader see one's latitude with
// the other's longitude.
TEST(PendingPosition, IsNeverTornBetweenThreads) {
    PendingPosition pending;
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < 200000; ++i) {
            // The two positions differ in all three fields, so a mix of them equals neither and is
            // counted as torn.
            if (i % 2 == 0) {
                pending.Set("11.111111", "22.222222", 1);
            } else {
                pending.Set("33.3", "44.4", 2);
            }
        }
        // Set after the last position, and atomic because the reading loop tests it while this
        // thread runs.
        done = true;
    });
    int seen = 0, torn = 0;
    while (!done) {
        if (const auto position = pending.Take()) {
            ++seen;
            const bool first = *position == Position{"11.111111", "22.222222", 1};
            const bool second = *position == Position{"33.3", "44.4", 2};
            torn += first || second ? 0 : 1;
        }
    }
    writer.join();
    // Without this check a run in which the reader took nothing would pass, since torn would stay
    // 0.
    EXPECT_GT(seen, 0);
    EXPECT_EQ(torn, 0);
}

} // namespace
