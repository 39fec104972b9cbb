// The seek slider: the dragging mark, SetPos while dragging, the release, and values
// handed over from another thread.
#include "offscreen_app.h"
#include "seek_slider.h"

#include <QElapsedTimer>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// The event is sent, not posted, so the slider has handled it by the time this returns and the
// caller can check the result on the next line. The held buttons describe the state after the
// event: none after a release, the left one during a press or a move, which is what makes a move a
// drag.
void SendMouse(QWidget& widget, QEvent::Type type, QPoint at) {
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Every test starts with an enabled slider at 40 in the range 0 to 100. These calls come from the
// UI thread, so they apply at once, without the event loop.
class SeekSliderTest : public ::testing::Test {
protected:
    SeekSliderTest() {
        slider.resize(400, 28);
        slider.SetRange(0, 100);
        slider.Enable(true);
        slider.SetPos(40);
    }
    // Built anew from the slider's present size and range on each call, so the columns stay right
    // after a test changes the range.
    seek_slider::Layout Layout() const {
        return {slider.width(), slider.height(), slider.minimum(), slider.maximum()};
    }
    QPoint ThumbCentre() const { return Layout().Thumb(slider.value()).center(); }

    // Declared before the slider because members are constructed in this order and a widget needs
    // the QApplication to exist.
    QApplication& app = OffscreenApp();
    CSeekSlider slider;
};

} // namespace

TEST(SeekSliderLayout, ColumnsAndPositionsAgree) {
    const seek_slider::Layout layout{400, 28, 0, 100};
    // Both ends, their neighbours and the middle go from position to column and back. With 101
    // positions across 400 columns each position has columns of its own, so rounding must not lose
    // one.
    for (int position : {0, 1, 50, 99, 100}) {
        const QRect thumb = layout.Thumb(position);
        EXPECT_GT(thumb.height(), thumb.width());
        EXPECT_EQ(layout.PositionAt(thumb.center().x()), position) << position;
    }
    // Columns outside the control are held to the ends of the range.
    EXPECT_EQ(layout.PositionAt(-50), 0);
    EXPECT_EQ(layout.PositionAt(1000), 100);
    EXPECT_TRUE((seek_slider::Layout{400, 12, 0, 10}.Thumb(5).isEmpty())) << "too low for a thumb";
}

// The keys that move a slider seek by a hundredth (arrows) or a tenth (pages) of the
// range, within it; other keys are left to the owner.
TEST_F(SeekSliderTest, KeysMoveTheThumbAndSeek) {
    std::vector<int> released;
    QObject::connect(&slider, &CSeekSlider::Released,
                     [&](int position) { released.push_back(position); });
    const auto press = [&](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // An event starts out accepted, so a false result means the slider ignored the key. It has
        // no parent that could take the key afterwards.
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&slider, &event);
        return event.isAccepted();
    };
    EXPECT_TRUE(press(Qt::Key_Right));
    EXPECT_TRUE(press(Qt::Key_PageUp));
    EXPECT_TRUE(press(Qt::Key_Left, Qt::KeypadModifier));
    EXPECT_TRUE(press(Qt::Key_PageUp));
    EXPECT_TRUE(press(Qt::Key_PageUp));
    EXPECT_TRUE(press(Qt::Key_PageUp));
    EXPECT_TRUE(press(Qt::Key_PageUp));
    EXPECT_TRUE(press(Qt::Key_PageUp));
    // From 40 with a range of 100 an arrow moves by 1 and a page by 10: 41, 51, back to 50, then
    // five pages up to the maximum. The keypad modifier on Left makes no difference, whereas Shift
    // below makes the key somebody else's.
    EXPECT_EQ(released, (std::vector<int>{41, 51, 50, 60, 70, 80, 90, 100}));
    EXPECT_FALSE(press(Qt::Key_Right, Qt::ShiftModifier)) << "Shift+Right plays forward";
    EXPECT_FALSE(press(Qt::Key_Space));
    // The two refused keys emitted nothing, so the count is still that of the eight accepted ones.
    EXPECT_EQ(released.size(), 8u);
}

// The face's slider is 300 x 20: ticks above the channel, where the thumb's centre stands
// at their positions, and a pointer within reach of a tick names the nearest one.
TEST(SeekSliderLayout, EventTicksStandAboveTheChannelAtTheirPositions) {
    // 600 positions on fewer than 300 columns: about two positions share a column, so the tick and
    // the thumb must round the same way to stay aligned.
    const seek_slider::Layout layout{300, 20, 0, 600};
    for (int position : {0, 1, 299, 600}) {
        const QRect tick = layout.Tick(position);
        EXPECT_EQ(tick.center().x(), layout.Thumb(position).center().x()) << position;
        EXPECT_EQ(tick.width(), seek_slider::kTickWidth);
        EXPECT_EQ(tick.height(), seek_slider::kTickHeight);
        EXPECT_GE(tick.top(), 0);
        EXPECT_LT(tick.bottom(), layout.Channel().top()) << "above the channel";
    }
    EXPECT_EQ(layout.Tick(0).left(), seek_slider::kMargin - 1);
    EXPECT_GE(layout.Tick(0).top(), 0);
    EXPECT_EQ((seek_slider::Layout{300, 6, 0, 10}.Tick(5).top()), 0) << "a low control";

    const std::vector<int> positions = {100, 104, 500};
    const int x100 = layout.Tick(100).center().x(); // 104 stands 2 columns further right
    const int y = layout.Tick(100).center().y();
    struct Case {
        QPoint point;
        // Indices into the positions, not positions. At the column of 104 the answer is {1, 0}, as
        // 100 is 2 columns away. Four columns left of 100 only index 0 remains, because 104 is
        // then 6 away and out of reach.
        std::vector<std::size_t> want; // nearest first
    } cases[] = {
        {{x100, y}, {0, 1}},
        {{x100 + 2, y}, {1, 0}},
        {{x100 - 4, y}, {0}}, // reach: 1 column of tick and 3 beside it
        {{x100 - 5, y}, {}},
        {{x100, layout.Channel().bottom() + 4}, {}}, // below the channel
        {{layout.Tick(500).center().x(), 0}, {2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(layout.TicksAt(positions, c.point), c.want) << c.point.x() << "," << c.point.y();
    }
}

TEST_F(SeekSliderTest, AMarksTickIsDrawnAndNamedByItsTooltip) {
    // The marks are given out of order, 70 before 20. The second argument is a text that ends the
    // tooltip after a line break, whichever mark is named.
    slider.SetMarks({{70, QColor(255, 0, 0), QStringLiteral("Braking 0.52 g at 00:12.4")},
                     {20, QColor(0, 0, 255), QStringLiteral("Impact 2.00 g at 00:05.0")}},
                    QStringLiteral("legend"));
    const QRect tick = Layout().Tick(70);
    // The thumb stands at 40, well away from the tick at 70, so the pixel can only come from the
    // mark.
    EXPECT_EQ(slider.grab().toImage().pixelColor(tick.center()), QColor(255, 0, 0));
    QHelpEvent help(QEvent::ToolTip, tick.center(), slider.mapToGlobal(tick.center()));
    QApplication::sendEvent(&slider, &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Braking 0.52 g at 00:12.4<br>legend"));
    // Near the lower left corner no tick is within reach. The slider has to ignore the event
    // itself, since it arrives accepted.
    QHelpEvent away(QEvent::ToolTip, QPoint(5, 25), slider.mapToGlobal(QPoint(5, 25)));
    QApplication::sendEvent(&slider, &away);
    EXPECT_FALSE(away.isAccepted());
}

// The dragging mark outlives the mouse button: it is set by the press and stays after the release
// until the owner clears it. Until then SetPos is dropped, not stored for later.
TEST_F(SeekSliderTest, SetPosIsIgnoredWhileTheThumbIsHeld) {
    EXPECT_EQ(slider.value(), 40);
    std::vector<int> released;
    QObject::connect(&slider, &CSeekSlider::Released,
                     [&](int position) { released.push_back(position); });

    SendMouse(slider, QEvent::MouseButtonPress, ThumbCentre());
    EXPECT_TRUE(slider.IsDragging());
    EXPECT_EQ(slider.value(), 40) << "a press on the thumb does not move it";

    // Row 14 is the middle of the 28 pixel high slider. The move takes the thumb along but emits
    // no Released; that comes once, with the release.
    SendMouse(slider, QEvent::MouseMove, {Layout().Thumb(70).center().x(), 14});
    slider.SetPos(41); // playback goes on
    slider.SetPos(42);
    EXPECT_EQ(slider.value(), 70);

    SendMouse(slider, QEvent::MouseButtonRelease, {Layout().Thumb(70).center().x(), 14});
    EXPECT_EQ(released, std::vector<int>{70});
    EXPECT_TRUE(slider.IsDragging()) << "the owner clears the mark";
    // The seek has not been carried out yet, so playback still reports places near the old one.
    // Were 43 taken here, the thumb would jump back from 70 before the seek reached it.
    slider.SetPos(43);
    EXPECT_EQ(slider.value(), 70);

    // The owner's seek: disabling clears the mark; the target reached enables it again.
    slider.Enable(false);
    EXPECT_FALSE(slider.IsDragging());
    slider.Enable(true);
    slider.SetPos(71);
    EXPECT_EQ(slider.value(), 71);
}

// Unlike a press on the thumb, one beside it moves the thumb to the pointer at once. ClearDragging
// is the owner's other way to drop the mark, without disabling the slider.
TEST_F(SeekSliderTest, PressOnTheChannelSetsTheMarkAndJumps) {
    const int x = Layout().Thumb(90).center().x();
    SendMouse(slider, QEvent::MouseButtonPress, {x, 14});
    EXPECT_TRUE(slider.IsDragging());
    EXPECT_EQ(slider.value(), 90);
    slider.ClearDragging();
    slider.SetPos(10);
    EXPECT_EQ(slider.value(), 10);
}

TEST_F(SeekSliderTest, DisabledSliderTakesNoPress) {
    slider.Enable(false);
    SendMouse(slider, QEvent::MouseButtonPress, ThumbCentre());
    EXPECT_FALSE(slider.IsDragging());
    slider.SetPos(55); // the engine still moves a disabled slider
    EXPECT_EQ(slider.value(), 55);
}

TEST_F(SeekSliderTest, ValuesFromThePlaybackThreadApplyOnTheUiThread) {
    std::thread playback([&] {
        slider.SetRange(0, 200);
        slider.SetPos(150);
    });
    // Joining first makes the check below free of races: both calls have finished, but their
    // values only wait for the UI thread's event loop.
    playback.join();
    EXPECT_EQ(slider.value(), 40) << "nothing changes before the UI thread runs";
    app.processEvents();
    EXPECT_EQ(slider.maximum(), 200);
    // 150 lies beyond the old maximum of 100, so it can only show if the new range is in force
    // when the position is applied.
    EXPECT_EQ(slider.value(), 150);

    // A press between the playback thread's SetPos and the queued apply wins.
    std::thread([&] { slider.SetPos(20); }).join();
    // The mark is checked when the queued value is applied, not only when SetPos is called. The 20
    // was handed over before the press, yet it is dropped and the thumb stays at 150.
    SendMouse(slider, QEvent::MouseButtonPress, ThumbCentre());
    app.processEvents();
    EXPECT_EQ(slider.value(), 150);

    // End of file while the user holds the thumb: position 0, disabled, mark cleared.
    std::thread([&] { slider.ResetAndDisable(); }).join();
    // The mark is cleared on the calling thread, before any events are processed. The position and
    // the disabling still wait for the UI thread.
    EXPECT_FALSE(slider.IsDragging());
    app.processEvents();
    EXPECT_EQ(slider.value(), 0);
    EXPECT_FALSE(slider.isEnabled());
}

// The user keeps the button down across a change of file. Since the disable and the enable arrive
// as one, the widget need never be seen disabled, so ending the drag can't depend on that.
TEST_F(SeekSliderTest, ADragEndsWithTheFileItBeganIn) {
    std::vector<int> released;
    QObject::connect(&slider, &CSeekSlider::Released,
                     [&](int position) { released.push_back(position); });
    SendMouse(slider, QEvent::MouseButtonPress, ThumbCentre());
    SendMouse(slider, QEvent::MouseMove, {Layout().Thumb(70).center().x(), 14});

    // The file ends and the next one starts before the UI thread runs: the queued
    // disable and enable fold into one hand-over.
    std::thread([&] {
        slider.ResetAndDisable();
        slider.SetRange(0, 100);
        slider.Enable(true);
        slider.SetPos(5);
    }).join();
    app.processEvents();
    EXPECT_EQ(slider.value(), 5) << "the new file's position shows";
    EXPECT_TRUE(slider.isEnabled());

    // The event still carries the left button, as the user has not let go. Only a drag begun by a
    // press in the new file may move the thumb.
    SendMouse(slider, QEvent::MouseMove, {Layout().Thumb(80).center().x(), 14});
    EXPECT_EQ(slider.value(), 5) << "the old drag moves nothing";
    SendMouse(slider, QEvent::MouseButtonRelease, {Layout().Thumb(80).center().x(), 14});
    EXPECT_TRUE(released.empty()) << "no seek in the new file";
    // The late release must not set the mark again either, or playback could no longer move the
    // thumb.
    slider.SetPos(6);
    EXPECT_EQ(slider.value(), 6);
}

TEST_F(SeekSliderTest, DrawsAFramedWhiteThumbOnAWhiteChannelOverGrey) {
    // The colours are the same for an enabled and a disabled slider. The column 20 pixels into the
    // channel is clear of the thumb at 40, and (1, 1) lies outside the channel.
    for (const bool enabled : {true, false}) {
        slider.Enable(enabled);
        const QImage image = slider.grab().toImage();
        const QRect thumb = Layout().Thumb(40);
        EXPECT_EQ(image.pixelColor(thumb.left(), thumb.center().y()), QColor(0, 0, 0)) << enabled;
        EXPECT_EQ(image.pixelColor(thumb.center()), QColor(Qt::white));
        const QRect channel = Layout().Channel();
        EXPECT_EQ(image.pixelColor(channel.left() + 20, channel.top()), QColor(150, 150, 150));
        EXPECT_EQ(image.pixelColor(channel.left() + 20, channel.bottom()), QColor(192, 192, 192));
        EXPECT_EQ(image.pixelColor(channel.left() + 20, channel.top() + 1), QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(1, 1), QColor(100, 100, 100)) << "the slider's background";
    }
}

TEST_F(SeekSliderTest, PaintingSchedulesNoFurtherPaint) {
    struct PaintCounter : QObject {
        int paints = 0;
        // Returning false passes the event on, so the slider still paints while it is being
        // counted.
        bool eventFilter(QObject*, QEvent* event) override {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    // Installed before show() so that the first paint is counted too.
    slider.installEventFilter(&counter);
    slider.show();
    QElapsedTimer waited;
    waited.start();
    while (counter.paints == 0 && waited.elapsed() < 5000) {
        app.processEvents(QEventLoop::AllEvents, 20);
    }
    // Stops the test if nothing was ever painted, since a count of zero further down would then
    // prove nothing.
    ASSERT_GT(counter.paints, 0);
    counter.paints = 0;
    // If painting itself asked for an update, each round would bring another paint and the count
    // would rise.
    for (int i = 0; i < 10; ++i) {
        app.processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_EQ(counter.paints, 0) << "the thumb stands still";
    slider.SetPos(60);
    for (int i = 0; i < 10 && counter.paints == 0; ++i) {
        app.processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_GT(counter.paints, 0) << "a moved thumb is repainted";
}
