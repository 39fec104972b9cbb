/*
 * Checks how one GPS record becomes a GPX point and how a track name is written into the document.
 * Record builds a record with a fixed, valid date, and the tests vary the coordinates or single
 * date fields. A bad coordinate costs the whole point, a bad date only its time.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "gpx_track.h"

namespace {

asd::GpsRecord Record(const char* latitude, char latH, const char* longitude, char lonH) {
    asd::GpsRecord record;
    std::strncpy(record.latitude, latitude, sizeof record.latitude - 1);
    std::strncpy(record.longitude, longitude, sizeof record.longitude - 1);
    record.latitudeHemisphere = latH;
    record.longitudeHemisphere = lonH;
    record.year = 26;
    record.month = 3;
    record.day = 14;
    record.hour = 8;
    record.minute = 30;
    record.second = 5;
    return record;
}

TEST(GpxTrackTest, PositionsAreDecimalDegreesSignedByTheirHemisphere) {
    // The digits are kept as text, so "90.000" keeps its zeros and S or W only puts a minus in
    // front. The limits 90 and 180 are themselves allowed. 3724.2268 is the degrees and minutes
    // form of 37.40378 (24.2268 / 60 = 0.40378) and is refused, not converted.
    struct Case {
        const char* lat;
        char latH;
        const char* lon;
        char lonH;
        const char* gpxLat; // nullptr: left out
        const char* gpxLon;
    } cases[] = {
        {"37.403780", 'N', "127.159020", 'E', "37.403780", "127.159020"},
        {"33.8688", 'S', "70.5", 'W', "-33.8688", "-70.5"},
        {"90.000", 'N', "180", 'W', "90.000", "-180"},
        {"0", 'N', "0", 'E', "0", "0"},
        {"90.01", 'N', "10", 'E', nullptr, nullptr},
        {"10", 'N', "180.5", 'E', nullptr, nullptr},
        {"3724.2268", 'N', "12709.54", 'E', nullptr, nullptr},
        {"-37.5", 'N', "127", 'E', nullptr, nullptr},
        {"37.", 'N', "127", 'E', nullptr, nullptr},
        {".5", 'N', "127", 'E', nullptr, nullptr},
        {"37,5", 'N', "127", 'E', nullptr, nullptr},
        {"", 'N', "127", 'E', nullptr, nullptr},
        {"37.5", 0, "127", 'E', nullptr, nullptr},
        {"37.5", 'E', "127", 'N', nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const auto point = GpxPointOf(Record(c.lat, c.latH, c.lon, c.lonH));
        ASSERT_EQ(point.has_value(), c.gpxLat != nullptr) << c.lat << " " << c.lon;
        if (point) {
            EXPECT_EQ(point->latitude, c.gpxLat);
            EXPECT_EQ(point->longitude, c.gpxLon);
        }
    }
}

TEST(GpxTrackTest, ThePointTimeIsLeftOutWhenTheDateIsImpossible) {
    asd::GpsRecord record = Record("1", 'N', "1", 'E');
    EXPECT_EQ(GpxPointOf(record)->time, "2026-03-14T08:30:05Z");
    record.month = 13;
    EXPECT_FALSE(GpxPointOf(record)->time);
    // Makes the month valid again, so that only the minute can be the cause.
    record.month = 1;
    record.minute = 60;
    EXPECT_FALSE(GpxPointOf(record)->time);
}

TEST(GpxTrackTest, TrackNamesAreEscapedForXml) {
    GpxTrack track;
    // XML 1.0 does not allow the byte 01, so it becomes "?"; E9 alone is not valid UTF-8 and is
    // taken as Latin-1, giving C3 A9.
    track.name = "a&b<c>\"\x01\xE9.asd";
    const std::string gpx = GpxDocument({track});
    EXPECT_NE(gpx.find("<name>a&amp;b&lt;c&gt;&quot;?\xC3\xA9.asd</name>"), std::string::npos)
        << gpx;
}

} // namespace
