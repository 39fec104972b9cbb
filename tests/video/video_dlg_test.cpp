#include "enlarged_placement.h"
#include "offscreen_app.h"
#include "video_dlg.h"
#include "widget_pixels.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <thread>

namespace {

constexpr int kPlaying = 2;
constexpr int kPaused = 1;

// Counts the keys that reach it from its children.
class MainWindowStandIn : public QWidget {
public:
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        ++keys;
        event->accept();
    }
};

class VideoDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        main.resize(1027, 748);
        main.move(300, 200);
        video = new CVideoDlg(1, &main);
        video->Dock(&main, QPoint(11, 62));
        main.show();
        QCoreApplication::processEvents();
    }
    // Runs while main still exists. A docked child takes itself off its parent's list when
    // deleted, so main does not delete it again.
    void TearDown() override { delete video; }

    QImage Grab() {
        // Runs what another thread has queued for the window before its picture is taken.
        QCoreApplication::processEvents();
        return video->grab().toImage();
    }

    QApplication& app = OffscreenApp(); // before any widget member
    MainWindowStandIn main;
    CVideoDlg* video = nullptr; // a top-level window while enlarged, so deleted by hand
    std::vector<std::uint8_t> green = SolidFrame(640, 480, 0, 200, 0);
};

bool IsGreen(QRgb p) {
    return qGreen(p) > 180 && qRed(p) < 40 && qBlue(p) < 40;
}

TEST_F(VideoDlgTest, LogoUntilTheFirstFrameThenTheVideoWithItsOverlay) {
    EXPECT_TRUE(video->IsLogoVisible());
    EXPECT_EQ(CountPixels(Grab(), QRect(0, 0, 500, 375), IsGreen), 0);

    video->Presenter().SetVehicleNumber("FRONT-77");
    std::thread playback([&] {
        video->ShowLogo(false); // the engine's first video chunk of a file
        video->Presenter().Present(green.data(), 0, 640, 480, 1, 1234567890, 0);
    });
    playback.join();
    const QImage shown = Grab();
    EXPECT_FALSE(video->IsLogoVisible());
    EXPECT_EQ(shown.size(), QSize(500, 375));
    EXPECT_TRUE(IsGreen(shown.pixel(250, 200)));
    // "FRONT-77  2009-02-13 23:31:30 " is 30 characters: white from 323 - 180.
    EXPECT_GT(CountPixels(shown, QRect(143, 352, 6 * 29, 12), IsWhite), 30);
    EXPECT_EQ(CountPixels(shown, QRect(0, 100, 500, 200), IsWhite), 0);

    // The logo covers the picture again although a frame has already been shown.
    video->ShowLogo(true);
    EXPECT_EQ(CountPixels(Grab(), QRect(200, 150, 100, 100), IsGreen), 0);
}

TEST_F(VideoDlgTest, RepaintsTheLastFrameWhilePaused) {
    // The rear window repaints with index 0, which adds the file path.
    CVideoDlg rear(0, &main);
    // The front window spans x = 11 to 510, so the rear one stands beside it.
    rear.Dock(&main, QPoint(516, 62));
    rear.ShowLogo(false);
    rear.Presenter().SetFilePath("/media/card/data/rear.asd");
    rear.SetState(kPlaying);
    ASSERT_EQ(rear.Presenter().Present(green.data(), 1, 640, 480, 1, 0, 0), 0);
    QCoreApplication::processEvents();
    const QRect pathArea(8, 8, 150, 16);
    EXPECT_EQ(CountPixels(rear.grab().toImage(), pathArea, IsWhite), 0);
    // No new frame follows, so the path that appears now proves that pausing composed the last
    // frame anew: Present had used index 1, which draws no path.
    rear.SetState(kPaused);
    const QImage repainted = rear.grab().toImage();
    EXPECT_GT(CountPixels(repainted, pathArea, IsWhite), 20);
    EXPECT_TRUE(IsGreen(repainted.pixel(250, 200)));
}

TEST_F(VideoDlgTest, DoubleClickAndCloseBoxAskToToggleEnlargeAndDockMove) {
    QSignalSpy toggles(video, &CVideoDlg::ToggleVideo);
    QTest::mouseDClick(video, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(toggles.size(), 0) << "emitted queued, outside the handler";
    QCoreApplication::processEvents();
    ASSERT_EQ(toggles.size(), 1);
    // The signal carries the number the dialog was constructed with, 1 for this window.
    EXPECT_EQ(toggles.at(0).at(0).toInt(), 1);

    video->SetEnlargedRect(QRect(65, 40, 645, 515)); // on the offscreen 800 x 600 screen
    video->Enlarge();
    QCoreApplication::processEvents();
    EXPECT_TRUE(video->isWindow());
    EXPECT_TRUE(video->IsEnlarged());
    EXPECT_EQ(video->windowTitle(), "Front Video");
    // The enlarged rectangle is larger than the picture: 645 x 515 leaves 640 x 480 inside.
    EXPECT_EQ(video->size(), QSize(640, 480));
    EXPECT_EQ(video->pos(), QPoint(65, 40));

    // The overlay follows the enlarged placement: "  1970-01-01 00:00:00 " from 387.6 - 132.
    video->ShowLogo(false);
    video->Presenter().Present(green.data(), 0, 640, 480, 1, 0, 0);
    EXPECT_GT(CountPixels(Grab(), QRect(255, 457, 6 * 20, 12), IsWhite), 15);

    // A moved enlarged window reopens where the user left it.
    video->move(400, 250);
    QCoreApplication::processEvents();
    EXPECT_EQ(video->EnlargedRect().topLeft(), QPoint(400, 250));

    // The close box docks instead of closing.
    EXPECT_FALSE(video->close());
    QCoreApplication::processEvents();
    EXPECT_EQ(toggles.size(), 2);
    // The close was turned down and became a request; the window stays until the owner calls Dock.
    EXPECT_TRUE(video->isVisible());

    video->Dock(&main, QPoint(11, 62));
    EXPECT_FALSE(video->IsEnlarged());
    EXPECT_EQ(video->parentWidget(), &main);
    EXPECT_EQ(video->geometry(), QRect(11, 62, 500, 375));
    // Docking keeps the enlarged rectangle, with the moved corner and the old size, for the next
    // time.
    EXPECT_EQ(video->EnlargedRect(), QRect(400, 250, 645, 515));
}

TEST(EnlargedPlacement, KeepsWhatFitsAndMovesTheRestOntoTheArea) {
    // The area spans x = 0 to 1599 and y = 30 to 899. A window 645 wide can start at 1600 - 645 =
    // 955 at most, and one 515 tall at 900 - 515 = 385.
    const QRect area(0, 30, 1600, 870);
    const struct {
        QRect wanted;
        QPoint placed;
    } cases[] = {
        {{100, 30, 645, 515}, {100, 30}},    // fits: kept
        {{-135, 30, 645, 515}, {0, 30}},     // left of the screen
        {{1500, 100, 645, 515}, {955, 100}}, // right of the screen
        {{200, 0, 645, 515}, {200, 30}},     // under a top panel
        {{200, 600, 645, 515}, {200, 385}},  // below the screen
        {{-50, 0, 2000, 1000}, {0, 30}},     // larger than the area: its top-left on it
    };
    for (const auto& c : cases) {
        const QRect placed = PlaceOnScreen(c.wanted, area);
        EXPECT_EQ(placed.topLeft(), c.placed) << c.wanted.x() << "," << c.wanted.y();
        EXPECT_EQ(placed.size(), c.wanted.size());
    }
    // A null area gives nothing to fit into, so the rectangle comes back as it was.
    EXPECT_EQ(PlaceOnScreen(QRect(-135, 0, 645, 515), QRect()), QRect(-135, 0, 645, 515));
}

TEST_F(VideoDlgTest, EnterAndEscapeAreSwallowed) {
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // sendEvent delivers at once, without the event loop, and Qt passes a key the dialog
        // ignores on to its parent, where keyPressEvent counts it.
        QCoreApplication::sendEvent(video, &press);
    }
    EXPECT_EQ(main.keys, 0);
    QKeyEvent other(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QCoreApplication::sendEvent(video, &other);
    EXPECT_EQ(main.keys, 1) << "other keys go on to the main window";
    EXPECT_TRUE(video->isVisible());
}

} // namespace
