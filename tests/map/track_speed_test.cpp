/*
 * Checks that a recorded speed and its unit text become whole km/h, rounded rather than cut: 75
 * MPH is 120.7 and gives 121. An empty unit text leaves the number unchanged.
 */
#include "track_speed.h"

#include <gtest/gtest.h>

#include "asd_format.h"

TEST(TrackSpeed, EachUnitOfTheRecordingBecomesKmh) {
    struct Case {
        int speed;
        const char* unit;
        int kmh;
    };
    const Case cases[] = {
        {75, asd::SpeedUnitText(0), 75},                // Km/h
        {75, asd::SpeedUnitText(1), 121},               // MPH: 120.7
        {75, asd::SpeedUnitText(2), 139},               // Knot: 138.9
        {0, asd::SpeedUnitText(1), 0},    {40, "", 40}, // no unit known: as it is
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpeedInKmh(c.speed, c.unit), c.kmh) << c.speed << " " << c.unit;
    }
}
