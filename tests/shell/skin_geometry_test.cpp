// The face's arithmetic without widgets: hit order, thumb placement, the value under the
// mouse, the wheel step, the keyboard's reading order and the scale on a small screen.
#include "face_scale.h"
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

TEST(SkinGeometry, ReadingOrderTakesRowsTopToBottomEachLeftToRight) {
    // Two items a few pixels out of line share a row; a tall item's row ends at its middle.
    const std::vector<QRect> rects = {
        QRect(300, 706, 50, 20),  QRect(40, 701, 40, 30),    QRect(500, 10, 30, 30),
        QRect(10, 486, 200, 200), QRect(300, 501, 100, 180), QRect(20, 11, 30, 30),
        QRect(0, 900, 10, -5), // an empty rectangle still ends the rows
    };
    EXPECT_EQ(ReadingOrder(rects), (std::vector<int>{5, 2, 3, 4, 1, 0, 6}));
    EXPECT_TRUE(ReadingOrder({}).empty());
}

TEST(FaceScale, FitsTheFaceIntoTheAreaButNeverEnlargesIt) {
    const QSize face(1027, 748);
    EXPECT_EQ(face_scale::FitFactor(face, QSize(1920, 1080)), 1.0);
    EXPECT_EQ(face_scale::FitFactor(face, QSize(1027, 748)), 1.0);
    EXPECT_DOUBLE_EQ(face_scale::FitFactor(face, QSize(800, 600)), 800.0 / 1027);
    EXPECT_DOUBLE_EQ(face_scale::FitFactor(face, QSize(1280, 561)), 561.0 / 748);
    EXPECT_EQ(face_scale::FitFactor(face, QSize()), 1.0); // nothing known of the screen
    EXPECT_EQ(face_scale::FitFactor(face, QSize(100, 80)), face_scale::kSmallest);

    // Neighbours stay neighbours; a widget position maps back into the rectangle.
    const double factor = 0.779;
    const QRect left = face_scale::ToWidget(QRect(43, 701, 42, 32), factor);
    const QRect right = face_scale::ToWidget(QRect(85, 701, 42, 32), factor);
    EXPECT_EQ(left.right() + 1, right.left());
    EXPECT_TRUE(QRect(43, 701, 42, 32).contains(face_scale::ToFace(left.center(), factor)));
    EXPECT_EQ(face_scale::ToWidget(QRect(10, 20, 30, 40), 1.0), QRect(10, 20, 30, 40));
}

} // namespace
