/*
 * Pins the overlay line of the video picture: its text, the choice between it and the GPS date
 * text, and the places it is drawn at. The text and the layout meet in the character count, which
 * moves the start left by 6 pixels a character. The tests call plain functions and need no window.
 */
#include "overlay_layout.h"
#include "overlay_text.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct OverlayCase {
    const char* vehicle;
    std::int32_t seconds;
    const char* expected;
};

TEST(OverlayText, VehicleNumberAndUtcCaptureTime) {
    // The text is the vehicle number, two spaces, the UTC time and one more space; the spaces stay
    // when the number is empty. Seconds are signed, so -1 is the last second of 1969.
    const OverlayCase cases[] = {
        {"SEOUL 12A3456", 0, "SEOUL 12A3456  1970-01-01 00:00:00 "},
        {"", 1234567890, "  2009-02-13 23:31:30 "},
        {"B", 951782400, "B  2000-02-29 00:00:00 "}, // leap day
        {"", -1, "  1969-12-31 23:59:59 "},
        {"", INT32_MAX, "  2038-01-19 03:14:07 "},
        {"", INT32_MIN, "  1901-12-13 20:45:52 "},
    };
    for (const OverlayCase& c : cases) {
        EXPECT_EQ(FormatOverlayText(c.vehicle, c.seconds), c.expected) << c.seconds;
    }
}

TEST(OverlayText, GpsDateTextOfVersionFive) {
    // The year counts from 2000: 24 gives 2024, and INT_MAX gives 2147485647, a sum that does not
    // fit 32 bits signed.
    EXPECT_EQ(FormatGpsDateText(24, 3, 5, 7, 8, 9), "2024-03-05 07:08:09\n");
    EXPECT_EQ(FormatGpsDateText(7, 12, 31, 23, 59, 59), "2007-12-31 23:59:59\n");
    // Fields are printed as held, even absurd ones, without overflow.
    EXPECT_EQ(FormatGpsDateText(INT_MAX, -1, 0, 0, 0, 0), "2147485647--1-00 00:00:00\n");
}

TEST(OverlayText, VersionFiveShowsTheDateTextAndTheLastCharacterIsNotDrawn) {
    const std::string overlay = "CAR  2009-02-13 23:31:30 ";
    const std::string date = "2024-03-05 07:08:09\n";
    for (int version : {6, 7, 8}) {
        EXPECT_EQ(SelectOverlayText(overlay, version, date), overlay);
    }
    EXPECT_EQ(SelectOverlayText(overlay, 5, date), date);
    EXPECT_EQ(TextToDraw(overlay), "CAR  2009-02-13 23:31:30");
    EXPECT_EQ(TextToDraw(date), "2024-03-05 07:08:09");
    EXPECT_EQ(TextToDraw(""), "");
}

TEST(OverlayLayout, DockedAndEnlargedPositions) {
    struct Case {
        int width;
        int characters;
        std::array<OverlayTextPass, 3> expected;
    };
    // Each case lists two black passes, then the white one between them. Enlarged, 23 characters
    // give 387.6 - 138 = 249.6, cut to 249 for the white pass; 70 give 387.6 - 420 = -32.4, cut to
    // -32 where rounding down would give -33.
    const Case cases[] = {
        // Docked: a 23-character text starts at 324 - 138.
        {500, 23, {{{186, 352, false}, {184, 351, false}, {185, 352, true}}}},
        {320, 0, {{{324, 352, false}, {322, 351, false}, {323, 352, true}}}},
        // Enlarged: fractions are cut toward zero.
        {640, 23, {{{250, 457, false}, {248, 456, false}, {249, 457, true}}}},
        {640, 70, {{{-31, 457, false}, {-33, 456, false}, {-32, 457, true}}}},
    };
    for (const Case& c : cases) {
        const auto passes = OverlayTextPasses(c.width, c.characters);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(passes[i].x, c.expected[i].x) << c.width << " " << c.characters << " " << i;
            EXPECT_EQ(passes[i].y, c.expected[i].y) << c.width << " " << c.characters << " " << i;
            EXPECT_EQ(passes[i].white, c.expected[i].white);
        }
    }
}

} // namespace
