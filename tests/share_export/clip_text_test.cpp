// The telemetry line of clips and the time arguments: zone labels, what the line holds
// as the recording tells more, the peak G window, and times as offsets or capture times.
#include "clip_job.h"
#include "clip_text.h"

#include <gtest/gtest.h>

namespace {

TEST(ClipText, ZoneLabelsFollowTheSettingsList) {
    const struct {
        int zone;
        bool dst;
        const char* label;
    } cases[] = {{0, false, "GMT-12:00"}, {15, false, "GMT+01:00"}, {15, true, "GMT+02:00"},
                 {8, false, "GMT-04:30"}, {13, true, "GMT+00:00"},  {23, false, "GMT+05:45"},
                 {34, false, ""},         {-1, false, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(ZoneLabel(c.zone, c.dst), c.label) << c.zone << " " << c.dst;
    }
}

TEST(ClipText, LineGrowsWithWhatTheRecordingTellsAndPeakGCoversTheLastSecond) {
    constexpr asd::CaptureMicros t = 1767225600LL * 1000000; // 2026-01-01 00:00:00
    ClipTelemetry telemetry;
    telemetry.SetZone("GMT+01:00");
    telemetry.SetSpeedUnit("Km/h");
    EXPECT_EQ(telemetry.LineAt(t), "2026-01-01 00:00:00 GMT+01:00");

    asd::GpsRecord gps;
    gps.speed = 42;
    std::snprintf(gps.latitude, sizeof gps.latitude, "37.5665");
    std::snprintf(gps.longitude, sizeof gps.longitude, "126.9780");
    gps.latitudeHemisphere = 'N';
    gps.longitudeHemisphere = 'E';
    telemetry.OnGps(gps);
    telemetry.OnGSensor({.x = 0, .z = 2048, .y = 0}, t + 100000); // 2 g
    telemetry.OnGSensor({.x = 1024, .z = 0, .y = 0}, t + 900000); // 1 g
    EXPECT_EQ(telemetry.LineAt(t + 1000000),
              "2026-01-01 00:00:01 GMT+01:00  42 Km/h  37.5665 N 126.9780 E  peak 2.00 g");
    // A second later the 2 g sample has left the window; the 1 g one too at 1.9 s.
    EXPECT_NE(telemetry.LineAt(t + 1500000).find("peak 1.00 g"), std::string::npos);
    EXPECT_EQ(telemetry.LineAt(t + 1900000).find("peak"), std::string::npos);
}

TEST(ClipText, TimesAreOffsetsOrCaptureTimes) {
    const struct {
        const char* text;
        bool ok;
        double offset;
        std::int64_t capture; // 0: none
    } cases[] = {
        {"12.5", true, 12.5, 0},
        {"0", true, 0, 0},
        {"2026-03-14 08:30:13", true, 0, 1773477013LL * 1000000},
        {"2026-02-30 08:30:13", false, 0, 0},
        {"2026-03-14 24:00:00", false, 0, 0},
        {"2026-03-14 08:30:13x", false, 0, 0},
        {"12s", false, 0, 0},
        {"", false, 0, 0},
        {"nan", false, 0, 0},
    };
    for (const auto& c : cases) {
        ClipTime time;
        ASSERT_EQ(ParseClipTime(c.text, time), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(time.offsetSeconds, c.offset) << c.text;
            EXPECT_EQ(time.capture.value_or(0), c.capture) << c.text;
        }
    }
}

TEST(ClipText, SubtitleTextIsUtf8) {
    EXPECT_EQ(Latin1ToUtf8("37\xb0 N"), "37\xc2\xb0 N");
}

} // namespace
