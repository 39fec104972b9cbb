// Needle, graph and text geometry of the telemetry displays against worked numbers.
#include "graph_geometry.h"
#include "needle_geometry.h"
#include "telemetry_text.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace telemetry;

// The raw value is cut to a whole hundred toward zero before scaling, so -50 and 99 share y = 92
// with 0, and -150 shares 95 with -100. The two sides need not mirror: 1024 lies 29 pixels above
// the zero line, -1024 lies 30 below. Nothing is clamped, so 4000 gives y = -25, above the
// picture.
TEST(GraphGeometry, VerticalMappingRoundsTowardZeroToHundreds) {
    const struct {
        int raw;
        int y;
    } cases[] = {{0, 92},    {1024, 63}, {-1024, 122}, {2048, 33},  {-2048, 151}, {-50, 92},
                 {-150, 95}, {-100, 95}, {99, 92},     {4000, -25}, {-4000, 209}};
    for (const auto& c : cases) {
        EXPECT_EQ(GraphY(c.raw), c.y) << "raw " << c.raw;
    }
}

// The index is one past the last entry drawn. Index 35 starts at 35 - 30 = 5 and puts the cursor
// on entry 34, at 40 + 29 * 11 = 359.
TEST(GraphGeometry, SpanAndCursorFollowTheIndex) {
    const struct {
        int index;
        int first;
        int end;
        int cursorX;
    } cases[] = {
        {1, 0, 1, 40},                                    // a single entry: a point at x = 40
        {2, 0, 2, 51},                                    // two entries joined
        {30, 0, 30, 359},                                 // the full window
        {35, 5, 35, 359},                                 // entries 5..34 from x = 40 to 359
        {3000, 2970, 3000, 359}, {3500, 2970, 3000, 359}, // never past the history
    };
    for (const auto& c : cases) {
        const GraphSpan span = GraphSpanAt(c.index);
        EXPECT_EQ(span.first, c.first) << "index " << c.index;
        EXPECT_EQ(span.end, c.end) << "index " << c.index;
        EXPECT_EQ(GraphCursorX(span), c.cursorX) << "index " << c.index;
    }
    EXPECT_TRUE(GraphSpanAt(0).Empty());
    EXPECT_TRUE(GraphSpanAt(-3).Empty());
    EXPECT_EQ(GraphX(5, 5), 40);
    EXPECT_EQ(GraphX(34, 5), 359);
}

// The tip turns clockwise from straight up on a radius of 50 about (80, 80), and coordinates are
// truncated: at 45 they are 80 + 35.36 and 80 - 35.36, so (115, 44). The base points turn with the
// needle and have changed places at 180.
TEST(NeedleGeometry, CompassTipsAndBases) {
    const struct {
        int heading;
        Point tip, base1, base2;
    } cases[] = {
        {0, {80, 30}, {77, 80}, {83, 80}},
        {45, {115, 44}, {77, 77}, {82, 82}},
        {90, {130, 80}, {80, 77}, {80, 83}},
        {180, {80, 130}, {83, 80}, {77, 80}},
    };
    for (const auto& c : cases) {
        const NeedlePoints p = CompassNeedle(c.heading);
        EXPECT_EQ(p.tip, c.tip) << "heading " << c.heading;
        EXPECT_EQ(p.base1, c.base1) << "heading " << c.heading;
        EXPECT_EQ(p.base2, c.base2) << "heading " << c.heading;
    }
    // Outside 0..359 the same formulas apply: -90 draws like 270.
    EXPECT_EQ(CompassNeedle(-90).tip, CompassNeedle(270).tip);
    // Two equally wrong tips would also match each other, so the point itself is pinned: 80 - 50 =
    // 30, due left.
    EXPECT_EQ(CompassNeedle(-90).tip, (Point{30, 80}));
}

// One unit of speed is one degree, with 130 straight up, on a radius of 63 about (103, 103). Speed
// 0 is thus 130 degrees to the left: 103 - 48.3 and 103 + 40.5 truncate to (54, 143).
TEST(NeedleGeometry, SpeedTips) {
    const struct {
        int speed;
        Point tip;
    } cases[] = {{0, {54, 143}}, {130, {103, 40}}, {270, {143, 151}}};
    for (const auto& c : cases) {
        EXPECT_EQ(SpeedNeedle(c.speed).tip, c.tip) << "speed " << c.speed;
    }
    // Base points lie 3 pixels either side of the centre, across the needle.
    const NeedlePoints up = SpeedNeedle(130);
    EXPECT_EQ(up.base1, (Point{100, 103}));
    EXPECT_EQ(up.base2, (Point{106, 103}));

    EXPECT_EQ(ClampSpeed(300), 270);
    EXPECT_EQ(ClampSpeed(270), 270);
    EXPECT_EQ(ClampSpeed(-20), -20); // no lower limit: drawn past the zero mark
    EXPECT_EQ(SpeedNeedle(ClampSpeed(300)).tip, SpeedNeedle(270).tip);
    EXPECT_EQ(SpeedNeedle(-20).tip, (Point{71, 157})); // below the zero mark
}

// A raw value of 1024 reads 1.000, so 4000 / 1024 = 3.90625 prints as 3.906.
TEST(TelemetryText, LabelsAndSpeed) {
    EXPECT_EQ(AxisLabel('X', 512), "X : 0.500");
    EXPECT_EQ(AxisLabel('Y', -1024), "Y : -1.000");
    EXPECT_EQ(AxisLabel('Z', 0), "Z : 0.000");
    EXPECT_EQ(AxisLabel('X', 4000), "X : 3.906");

    EXPECT_EQ(SpeedText(60, "MPH"), "60 MPH");
    EXPECT_EQ(SpeedText(270, "Km/h"), "270 Km/h");
    EXPECT_EQ(SpeedText(-5, ""), "-5 ");
}

TEST(TelemetryText, PositionLines) {
    asd::GpsRecord record;
    std::strcpy(record.latitude, "37.403780");
    std::strcpy(record.longitude, "127.159020");
    record.latitudeHemisphere = 'N';
    record.longitudeHemisphere = 'E';
    PositionLines lines = PositionText(record);
    EXPECT_EQ(lines.latitude, "37.403780 N");
    EXPECT_EQ(lines.longitude, "127.159020 E");

    // A NUL hemisphere adds no character to the text, but the separating space stays.
    record.longitudeHemisphere = '\0';
    EXPECT_EQ(PositionText(record).longitude, "127.159020 ");
}

// The line joins texts that are already formatted; the heading alone is passed as a number.
TEST(TelemetryText, SnapshotLineHoldsEveryDisplayedValue) {
    const PositionLines position{"37.403780 N", "127.159020 E"};
    const std::array<std::string, 3> axes{AxisLabel('X', 512), AxisLabel('Y', -10),
                                          AxisLabel('Z', 1024)};
    EXPECT_EQ(SnapshotTelemetryLine(position, SpeedText(60, "Km/h"), 90, axes),
              "GPS 37.403780 N 127.159020 E, 60 Km/h, heading 90; "
              "G-sensor X : 0.500, Y : -0.010, Z : 1.000");
}
