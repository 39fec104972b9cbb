/*
 * Drives CDxVideoOut without a decoder: solid frames go in through Present, and the picture comes
 * back from ComposedImage or Shown to be judged by its pixels. Create comes first and succeeds
 * once; what is set before a Present, such as the vehicle number, file version and rectangles,
 * shapes the picture it composes. Present returns 0 for a frame it took and -1 for one it refused.
 * Composing happens on the caller's thread, while the repaint is queued onto the window's own.
 */
#include "dx_video_out.h"
#include "offscreen_app.h"
#include "widget_pixels.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <thread>

namespace {

const QRect kDocked(0, 0, 500, 375);
const QRect kEnlarged(0, 0, 640, 480);

// Members are built in the order written and destroyed in reverse, so the presenter goes before
// the window it was created on.
class PresenterTest : public ::testing::Test {
protected:
    QApplication& app = OffscreenApp(); // before any widget member
    // A mid-grey frame: white text and black shadow both stand out on it.
    std::vector<std::uint8_t> grey = SolidFrame(640, 480, 128, 128, 128);
    QWidget window;
    CDxVideoOut presenter;
};

// A docked window on a face drawn at half size: the picture and its overlay shrink together.
TEST_F(PresenterTest, ComposesAtAPixelRatioBelowOne) {
    ASSERT_EQ(presenter.Create(&window, kDocked, kDocked, 32), 1);
    presenter.SetPixelRatio(0.5);
    presenter.SetVehicleNumber("FRONT-77");
    ASSERT_EQ(presenter.Present(grey.data(), 1, 640, 480, 1, 1234567890, 0), 0);
    const QImage shown = presenter.Shown().image;
    // Half of 375 is 187.5, which becomes 188 rows.
    ASSERT_EQ(shown.size(), QSize(250, 188));
    // A limit of 170 lies above the frame's grey of 128 yet still counts text that shrinking has
    // dimmed.
    const auto bright = [](QRgb pixel) { return qGray(pixel) > 170; };
    // The text stands at half its place: from (143, 352) of the picture.
    EXPECT_GT(CountPixels(shown, QRect(71, 175, 92, 8), bright), 15);
    EXPECT_EQ(CountPixels(shown, QRect(0, 0, 250, 170), bright), 0);
}

TEST_F(PresenterTest, ConvertsByDepthAndScalesToThePicture) {
    const auto frame = SolidFrame(640, 480, 0xFF, 0x80, 0x08);
    for (int depth : {16, 32}) {
        CDxVideoOut out;
        ASSERT_EQ(out.Create(&window, kDocked, kDocked, depth), 1);
        EXPECT_EQ(out.Create(&window, kDocked, kDocked, depth), 0) << "created only once";
        ASSERT_EQ(out.Present(frame.data(), 1, 640, 480, 1, 0, 0), 0);
        const QRgb centre = out.ComposedImage().pixel(250, 180);
        if (depth == 16) { // 5-6-5 drops the low bits
            EXPECT_EQ(qRed(centre), 0xFF);
            // The tolerances are one step of 6-bit green, 4, and of 5-bit blue, 8: 0x80 becomes 32
            // of 63, which widens to about 130.
            EXPECT_NEAR(qGreen(centre), 0x80, 4);
            EXPECT_NEAR(qBlue(centre), 0x08, 8);
        } else {
            EXPECT_EQ(centre & 0xFFFFFF, 0xFF8008u);
        }
    }
}

TEST(PresenterDepth, EveryScreenOfTwentyFourBitsOrMoreUsesTheThirtyTwoBitRule) {
    // ConvertFrame refuses a depth of 24, so without this mapping a 24-bit screen would get no
    // picture. Depths 16 and 8 pass through unchanged.
    const std::pair<int, int> cases[] = {{16, 16}, {24, 32}, {30, 32}, {32, 32}, {8, 8}};
    for (const auto& [screen, rule] : cases) {
        EXPECT_EQ(CDxVideoOut::ConversionDepth(screen), rule) << screen;
    }
}

TEST_F(PresenterTest, HalfHeightFrameIsStretchedToTheWholePicture) {
    ASSERT_EQ(presenter.Create(&window, kDocked, kDocked, 32), 1);
    const auto blue = SolidFrame(640, 240, 0, 0, 255);
    ASSERT_EQ(presenter.Present(blue.data(), 1, 640, 240, 1, 0, 0), 0);
    const QImage image = presenter.ComposedImage();
    // Row 360 of 375 is row 230 of the 240 in the frame. Read as if the frame had 480 rows, it
    // would be row 460, below the blue.
    EXPECT_EQ(image.pixel(250, 360) & 0xFFFFFF, 0x0000FFu) << "bottom of the picture";
    EXPECT_EQ(image.pixel(250, 10) & 0xFFFFFF, 0x0000FFu);
    // A repaint while paused shows the same picture, not the frame image's upper half.
    ASSERT_EQ(presenter.Repaint(1), 0);
    EXPECT_EQ(presenter.ComposedImage().pixel(250, 360) & 0xFFFFFF, 0x0000FFu);
}

TEST_F(PresenterTest, OverlayTextSitsAtTheDockedAndEnlargedPositions) {
    ASSERT_EQ(presenter.Create(&window, kDocked, kDocked, 32), 1);
    presenter.SetVehicleNumber("TEST-1234");
    const std::string text = "TEST-1234  2009-02-13 23:31:30 "; // 31 characters
    struct Case {
        QRect picture;
        QPoint white; // top-left of the white pass
    };
    const Case cases[] = {{kDocked, {137, 352}}, {kEnlarged, {201, 457}}}; // 323 - 186, 387.6 - 186
    for (const Case& c : cases) {
        // The same presenter changes its place; the next Present composes at the new size.
        presenter.SetRects(c.picture, c.picture);
        ASSERT_EQ(presenter.Present(grey.data(), 1, 640, 480, 1, 1234567890, 0), 0);
        EXPECT_EQ(presenter.OverlayText(), text);
        const QImage image = presenter.ComposedImage();
        // The text has 31 characters but its last, a space, is not drawn, so the band covers 30 of
        // them at 6 pixels each.
        const QRect band(c.white.x(), c.white.y(), 6 * 30, 12);
        EXPECT_GT(CountPixels(image, band, IsWhite), 15) << c.picture.width();
        EXPECT_GT(CountPixels(image, band.translated(1, 0), IsBlack), 50);
        // Nothing left of the text's start, nor above it.
        EXPECT_EQ(CountPixels(image, QRect(0, c.white.y() - 1, c.white.x() - 2, 14), IsWhite), 0);
        EXPECT_EQ(CountPixels(image, QRect(0, 30, c.picture.width(), c.white.y() - 40), IsWhite),
                  0);
    }
}

TEST_F(PresenterTest, VersionFiveDrawsTheGpsDateTextButKeepsTheOverlayText) {
    ASSERT_EQ(presenter.Create(&window, kDocked, kDocked, 32), 1);
    presenter.SetVehicleNumber("TEST-1234");
    presenter.SetFileVersion(5);
    presenter.SetDateText("2024-03-05 07:08:09\n"); // 20 characters: starts at 323 - 120
    ASSERT_EQ(presenter.Present(grey.data(), 1, 640, 480, 1, 1234567890, 0), 0);
    EXPECT_EQ(presenter.OverlayText(), "TEST-1234  2009-02-13 23:31:30 ");
    const QImage image = presenter.ComposedImage();
    EXPECT_GT(CountPixels(image, QRect(203, 352, 6 * 19, 12), IsWhite), 30);
    // The overlay text of 31 characters would start at x = 137, so white left of 198 would mean
    // the wrong text was drawn.
    EXPECT_EQ(CountPixels(image, QRect(0, 340, 198, 30), IsWhite), 0);
}

TEST_F(PresenterTest, FilePathOnlyOnIndexZero) {
    ASSERT_EQ(presenter.Create(&window, kDocked, kDocked, 32), 1);
    presenter.SetFilePath("/media/card/data/20240305_070809.asd");
    const QRect pathArea(8, 8, 220, 16);
    ASSERT_EQ(presenter.Present(grey.data(), 1, 640, 480, 1, 0, 0), 0);
    EXPECT_EQ(CountPixels(presenter.ComposedImage(), pathArea, IsWhite), 0);
    ASSERT_EQ(presenter.Present(grey.data(), 0, 640, 480, 1, 0, 0), 0);
    EXPECT_GT(CountPixels(presenter.ComposedImage(), pathArea, IsWhite), 15);
}

TEST_F(PresenterTest, RefusesWhatItCannotShow) {
    EXPECT_EQ(presenter.Present(grey.data(), 0, 640, 480, 1, 0, 0), -1) << "not created";
    EXPECT_EQ(presenter.Repaint(0), -1);
    ASSERT_EQ(presenter.Create(&window, kDocked, kDocked, 32), 1);
    const auto big = SolidFrame(721, 480, 1, 2, 3);
    EXPECT_EQ(presenter.Present(big.data(), 0, 721, 480, 1, 0, 0), -1);
    // The grey frame has only 480 rows, so a height of 577 has to be refused before its pixels are
    // read.
    EXPECT_EQ(presenter.Present(grey.data(), 0, 640, 577, 1, 0, 0), -1);
    EXPECT_EQ(presenter.Present(grey.data(), 2, 640, 480, 1, 0, 0), -1);
    EXPECT_EQ(presenter.Present(nullptr, 0, 640, 480, 1, 0, 0), -1);
    presenter.Release();
    EXPECT_EQ(presenter.Present(grey.data(), 0, 640, 480, 1, 0, 0), -1) << "released";
}

// Twenty frames from another thread queue one call onto the window's thread; once it
// has run, the next frame queues the next.
TEST_F(PresenterTest, PresentFromAnotherThreadQueuesOneRepaint) {
    // Counts the MetaCall events that reach the window, which is how Qt delivers a queued call.
    // Returning false lets the event go on, so the call still runs.
    struct QueuedCalls : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            count += event->type() == QEvent::MetaCall;
            return false;
        }
    } queued;
    window.installEventFilter(&queued);
    ASSERT_EQ(presenter.Create(&window, kDocked, kDocked, 32), 1);
    const auto red = SolidFrame(640, 480, 255, 0, 0);
    std::thread playback([&] {
        for (int i = 0; i < 20; ++i) {
            presenter.Present(red.data(), 1, 640, 480, 1, i, 0);
        }
    });
    playback.join();
    // The picture is there before the window's thread has handled an event: only the repaint waits
    // for it.
    EXPECT_EQ(presenter.ComposedImage().pixel(100, 100) & 0xFFFFFF, 0xFF0000u);
    QCoreApplication::processEvents();
    // No queued call could run during the 20 frames, because this thread was waiting in join, so
    // they had to share one.
    EXPECT_EQ(queued.count, 1);

    std::thread([&] { presenter.Present(red.data(), 1, 640, 480, 1, 20, 0); }).join();
    QCoreApplication::processEvents();
    EXPECT_EQ(queued.count, 2);
}

} // namespace
