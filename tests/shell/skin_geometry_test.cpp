// The face's arithmetic without widgets: hit order, thumb placement, the value under the
// mouse and the wheel step.
#include "skin_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A track 112 px wide with a 12 px thumb: 100 px of travel.
const SkinTrack kVolume{QRect(10, 20, 112, 16), 0, 100, QSize(12, 12)};
const SkinTrack kSpeed{QRect(0, 0, 60, 10), -3, 3, QSize(12, 8)};

TEST(SkinGeometry, TopmostRectangleWinsAndMissesGiveMinusOne) {
    const std::vector<QRect> rects = {QRect(0, 0, 100, 100), QRect(50, 50, 10, 10)};
    EXPECT_EQ(TopmostAt(rects, QPoint(55, 55)), 1);
    EXPECT_EQ(TopmostAt(rects, QPoint(10, 10)), 0);
    EXPECT_EQ(TopmostAt(rects, QPoint(99, 99)), 0);
    EXPECT_EQ(TopmostAt(rects, QPoint(100, 100)), -1);
    EXPECT_EQ(TopmostAt({}, QPoint(0, 0)), -1);
}

TEST(SkinGeometry, ThumbAndValueAtAgreeAcrossTheRange) {
    struct Case {
        const SkinTrack& track;
        int value;
        int thumbLeft;
    };
    const Case cases[] = {
        {kVolume, 0, 10},  {kVolume, 29, 39},   {kVolume, 50, 60}, {kVolume, 100, 110},
        {kVolume, -5, 10}, {kVolume, 120, 110}, {kSpeed, -3, 0},   {kSpeed, 0, 24},
        {kSpeed, 1, 32},   {kSpeed, 3, 48},
    };
    for (const Case& c : cases) {
        const QRect thumb = SkinThumbRect(c.track, c.value);
        EXPECT_EQ(thumb.left(), c.thumbLeft) << c.value;
        EXPECT_EQ(thumb.size(), c.track.thumb);
        // A click on the thumb's centre gives back the value it shows.
        const int shown = std::clamp(c.value, c.track.minimum, c.track.maximum);
        EXPECT_EQ(SkinValueAt(c.track, thumb.left() + c.track.thumb.width() / 2, 99), shown)
            << c.value;
    }
}

TEST(SkinGeometry, ValueAtClampsOutsideAndKeepsAStuckThumb) {
    EXPECT_EQ(SkinValueAt(kVolume, -500, 7), 0);
    EXPECT_EQ(SkinValueAt(kVolume, 5000, 7), 100);
    // Steps of 8 px; the thumb of 0 is centred on x = 30.
    EXPECT_EQ(SkinValueAt(kSpeed, 33, 9), 0);
    EXPECT_EQ(SkinValueAt(kSpeed, 35, 9), 1);
    const SkinTrack full{QRect(0, 0, 12, 10), 0, 10, QSize(12, 8)};
    EXPECT_EQ(SkinValueAt(full, 3, 4), 4);
    EXPECT_EQ(SkinThumbRect(full, 10).left(), 0);
    const SkinTrack empty{QRect(0, 0, 40, 10), 5, 5, QSize(8, 8)};
    EXPECT_EQ(SkinThumbRect(empty, 5).left(), 0);
}

TEST(SkinGeometry, WheelStepIsATwentiethAtLeastOne) {
    EXPECT_EQ(SkinWheelStep(0, 100), 5);
    EXPECT_EQ(SkinWheelStep(-3, 3), 1);
    EXPECT_EQ(SkinWheelStep(0, 0), 1);
}

} // namespace
