/*
 * Pins how a capture time, given as signed UTC seconds and separate microseconds, becomes a
 * snapshot or export name, with hyphens in place of colons, or a printed time.
 */
#include "capture_stamp.h"
#include "snapshot_name.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct NameCase {
    std::int32_t seconds;
    std::int32_t microseconds;
    const char* camera;
    const char* expected;
};

TEST(SnapshotName, CaptureTimeAsUtcWithMillisecondsAndCamera) {
    // Microseconds are cut to milliseconds and held within 0 to 999: 133999 gives 133 and -5 gives
    // 000. They count forward from the second even before 1970, so -1 with 999999 is 23-59-59.999.
    const NameCase cases[] = {
        {1773477008, 133000, "front", "2026-03-14 08-30-08.133_front.png"},
        {1773477008, 133999, "rear", "2026-03-14 08-30-08.133_rear.png"}, // cut, not rounded
        {0, 0, "front", "1970-01-01 00-00-00.000_front.png"},
        {-1, 999999, "rear", "1969-12-31 23-59-59.999_rear.png"},
        {INT32_MAX, 0, "front", "2038-01-19 03-14-07.000_front.png"},
        // A file's microseconds out of range stay within the second.
        {0, -5, "front", "1970-01-01 00-00-00.000_front.png"},
        {0, INT32_MAX, "front", "1970-01-01 00-00-00.999_front.png"},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(SnapshotFileName(c.seconds, c.microseconds, c.camera), c.expected)
            << c.seconds << " " << c.microseconds;
    }
}

TEST(CaptureStamp, NamesExportsAfterTheCaptureTime) {
    EXPECT_EQ(CaptureStamp(1226406896, 789000), "2008-11-11 12-34-56.789");
    EXPECT_EQ(CaptureStamp(0, 999), "1970-01-01 00-00-00.000");
    // The printed time: the same fields, milliseconds clamped alike.
    EXPECT_EQ(CaptureTimeText(1226406896, 789000), "2008-11-11 12:34:56.789");
    EXPECT_EQ(CaptureTimeText(-1, -5), "1969-12-31 23:59:59.000");
    // Five million microseconds are five seconds, yet they do not carry: the second stays 00 and
    // the fraction stops at 999.
    EXPECT_EQ(CaptureTimeText(0, 5000000), "1970-01-01 00:00:00.999");
}

} // namespace
