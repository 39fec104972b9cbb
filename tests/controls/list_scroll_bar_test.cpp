/*
 * Drives the horizontal and vertical list scroll bars with synthetic mouse events and checks what
 * they ask of a fake list. Presses, moves and releases go straight to the bar, which answers with
 * line or page requests, or with a distance while its thumb is dragged; the fake records these and
 * moves its own position within its limit. The bar reads that position back to place its thumb, so
 * a test that changes the list directly must call SyncThumb afterwards. Timer handlers are mostly
 * invoked by hand to keep the counts exact, and one test lets the real timers run.
 */
#include "list_h_scroll.h"
#include "list_v_scroll.h"
#include "offscreen_app.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QMouseEvent>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// A list that records the requests it gets; lines move 1, pages 10.
class FakeList : public ScrollableList {
public:
    // Index 0 is horizontal and 1 vertical, here and in limit, so a test can use both bars on one
    // list without mixing their positions.
    int pos[2] = {0, 0};
    int limit[2] = {0, 0};
    std::vector<ScrollRequest> requests;
    // Distances as the bar sent them, before Move clamps the position.
    std::vector<int> scrolledBy;

    int ScrollPos(Qt::Orientation o) const override { return pos[Index(o)]; }
    int ScrollLimit(Qt::Orientation o) const override { return limit[Index(o)]; }
    void Scroll(Qt::Orientation o, ScrollRequest request) override {
        requests.push_back(request);
        // Indexed by the value of ScrollRequest, so the steps must stay in the enum's order: line
        // back, line forward, page back, page forward.
        static constexpr int kSteps[] = {-1, 1, -10, 10};
        Move(o, kSteps[int(request)]);
    }
    void ScrollBy(Qt::Orientation o, int distance) override {
        scrolledBy.push_back(distance);
        Move(o, distance);
    }

private:
    static int Index(Qt::Orientation o) { return o == Qt::Horizontal ? 0 : 1; }
    void Move(Qt::Orientation o, int distance) {
        // Both ends are allowed: a position can equal the limit itself.
        pos[Index(o)] = std::clamp(pos[Index(o)] + distance, 0, limit[Index(o)]);
    }
};

void Mouse(QWidget* widget, QEvent::Type type, QPoint point) {
    // Qt reports no causing button for a move, while the held buttons describe the state after the
    // event. A move here therefore counts as a drag with the left button down, and a release
    // leaves none down.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, QPointF(point), widget->mapToGlobal(QPointF(point)), button, held,
                      Qt::NoModifier);
    // Delivered synchronously, so the bar has handled the event when this returns.
    QApplication::sendEvent(widget, &event);
}

void Press(QWidget* w, QPoint p) {
    Mouse(w, QEvent::MouseButtonPress, p);
}
void Move(QWidget* w, QPoint p) {
    Mouse(w, QEvent::MouseMove, p);
}
void Release(QWidget* w, QPoint p) {
    Mouse(w, QEvent::MouseButtonRelease, p);
}
void Click(QWidget* w, QPoint p) {
    Press(w, p);
    Release(w, p);
}

// Runs the bar's timer handlers as the delay and repeat timers would.
void DelayElapses(QObject* bar) {
    // The handler is found by name at run time, so renaming it in the bar means changing this
    // string too; the compiler will not notice a mismatch.
    QMetaObject::invokeMethod(bar, "OnDelayElapsed");
}
void Repeat(QObject* bar, int times) {
    for (int i = 0; i < times; ++i)
        QMetaObject::invokeMethod(bar, "OnRepeat");
}

class ListScrollBarTest : public testing::Test {
protected:
    // A bar of the given length along its axis, over the fake list's limit and position.
    template <typename Bar> Bar* MakeBar(int length, int limit, int pos) {
        // The owner widget is the parent and deletes the bar, so tests keep plain pointers.
        auto* bar = new Bar(&owner, list);
        const bool horizontal = std::is_same_v<Bar, CListHScroll>;
        const int axis = horizontal ? 0 : 1;
        list.limit[axis] = limit;
        list.pos[axis] = pos;
        if (horizontal)
            bar->setGeometry(0, 0, length, 12);
        else
            bar->setGeometry(0, 0, 12, length);
        // The fake does not announce changes to its fields, so the thumb has to be placed once
        // they and the geometry are set.
        bar->SyncThumb();
        return bar;
    }

    QApplication& app = OffscreenApp(); // before any widget
    FakeList list;
    // Declared last and so destroyed first, together with its bars, while the list they refer to
    // still exists.
    QWidget owner;
};

struct ThumbCase {
    bool horizontal;
    int length, limit, pos, thumb;
};

TEST_F(ListScrollBarTest, ThumbFollowsScrollPosition) {
    // Thumb = minimum + position * scale, with the fraction dropped: 25 + 225 * 0.5 gives 137. At
    // 450 the sum is 250, one past the end, hence 249. In the 60-pixel bar the end, 60 - 51 = 9,
    // lies before the minimum, and the minimum wins.
    const ThumbCase cases[] = {
        // 300 pixels over 450 units: 0.5 pixels per unit.
        {true, 300, 450, 0, 25},
        {true, 300, 450, 225, 137},
        {true, 300, 450, 450, 249}, // clamped to 300 - 51
        {true, 300, 0, 0, 25},      // cannot scroll: minimum, no division
        {true, 60, 10, 10, 25},     // too short for any travel
        // 300 pixels over 101 rows: 2 pixels per row.
        {false, 300, 101, 0, 36},
        {false, 300, 101, 50, 136},
        {false, 300, 101, 101, 238}, // clamped to 300 - 62
        {false, 300, 0, 0, 36},
    };
    for (const ThumbCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.horizontal ? "H " : "V ") << c.length << " " << c.limit << " " << c.pos);
        CListScrollBar* bar =
            c.horizontal
                ? static_cast<CListScrollBar*>(MakeBar<CListHScroll>(c.length, c.limit, c.pos))
                : MakeBar<CListVScroll>(c.length, c.limit, c.pos);
        EXPECT_EQ(bar->ThumbPosition(), c.thumb);
    }
}

TEST_F(ListScrollBarTest, HeldArrowRepeatsAfterDelayAndScrollsOnceMoreOnRelease) {
    auto* h = MakeBar<CListHScroll>(300, 450, 100);
    Press(h, {290, 6});
    EXPECT_TRUE(list.requests.empty());
    DelayElapses(h);
    // No event loop runs in this test, so the real timers cannot add lines. The 15 repeats are
    // (1000 - 250) / 50, and the release adds the 16th request; the elapsed delay itself adds
    // none.
    Repeat(h, 15); // one second held: 250 ms delay, then every 50 ms
    Release(h, {290, 6});
    EXPECT_EQ(list.requests, std::vector<ScrollRequest>(16, ScrollRequest::LineForward));
    EXPECT_EQ(h->ThumbPosition(), 25 + 58); // position 116 at 0.5 pixels per unit

    list.requests.clear();
    auto* v = MakeBar<CListVScroll>(300, 101, 50);
    Press(v, {6, 20}); // up arrow
    DelayElapses(v);
    Repeat(v, 4);
    Release(v, {6, 20});
    EXPECT_EQ(list.requests, std::vector<ScrollRequest>(5, ScrollRequest::LineBack));
    Repeat(v, 2); // released: no more lines
    EXPECT_EQ(list.requests.size(), 5u);
}

TEST_F(ListScrollBarTest, RepeatTimersRunWhileHeld) {
    auto* v = MakeBar<CListVScroll>(300, 101, 50);
    owner.show();
    Press(v, {6, 280}); // down arrow
    // Keeps a timer that does not fire from hanging the test; the loop normally ends as soon as
    // three lines have arrived.
    const QDeadlineTimer deadline(10000);
    while (list.requests.size() < 3 && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    Release(v, {6, 280});
    // Three repeats and the line on release make four; a slow machine may add more, so the count
    // is a lower bound.
    ASSERT_GE(list.requests.size(), 4u);
    EXPECT_TRUE(std::all_of(list.requests.begin(), list.requests.end(),
                            [](ScrollRequest r) { return r == ScrollRequest::LineForward; }));
}

TEST_F(ListScrollBarTest, TrackClicksPageAndThumbClicksDoNothing) {
    auto* h = MakeBar<CListHScroll>(300, 450, 225); // thumb at 137
    // 200 lies past the thumb and pages forward. That moves the list to 235 and the thumb to 142,
    // so 60 still lies before it and pages back.
    Click(h, {200, 6});
    Click(h, {60, 6});
    EXPECT_EQ(list.requests,
              (std::vector<ScrollRequest>{ScrollRequest::PageForward, ScrollRequest::PageBack}));
    list.requests.clear();
    Click(h, {h->ThumbPosition() + 5, 6});
    EXPECT_TRUE(list.requests.empty());
    EXPECT_TRUE(list.scrolledBy.empty());
}

TEST_F(ListScrollBarTest, ReleaseOnArrowAfterTrackPressDiffersByAxis) {
    // Horizontal: the arrow under the release acts wherever the press began.
    auto* h = MakeBar<CListHScroll>(300, 450, 0);
    // The press lands on the track, yet the release on the arrow gives one line and no page.
    Press(h, {200, 6});
    Release(h, {290, 6});
    EXPECT_EQ(list.requests, std::vector<ScrollRequest>{ScrollRequest::LineForward});

    // Vertical: only a press on that arrow counts; this release pages from the track.
    list.requests.clear();
    auto* v = MakeBar<CListVScroll>(300, 101, 0);
    Press(v, {6, 150});
    Release(v, {6, 280});
    EXPECT_EQ(list.requests, std::vector<ScrollRequest>{ScrollRequest::PageForward});
}

TEST_F(ListScrollBarTest, DraggingTheThumbScrollsTheList) {
    auto* h = MakeBar<CListHScroll>(300, 450, 0); // 0.5 pixels per unit
    // The press is 13 pixels into the thumb. Moving 50 pixels at 0.5 pixels per unit asks for 100
    // units, and the thumb follows from 25 to 75.
    Press(h, {38, 6});
    Move(h, {88, 6});
    EXPECT_EQ(list.scrolledBy, std::vector<int>{100});
    EXPECT_EQ(h->ThumbPosition(), 75);
    Release(h, {88, 6});
    EXPECT_TRUE(list.requests.empty()); // no page after a drag
    EXPECT_EQ(h->ThumbPosition(), 75);

    list.scrolledBy.clear();
    auto* v = MakeBar<CListVScroll>(300, 101, 0); // 2 pixels per row
    Press(v, {6, 49});
    // Two pixels are exactly one row at this scale.
    Move(v, {6, 51});
    Release(v, {6, 51});
    EXPECT_EQ(list.scrolledBy, std::vector<int>{1});
    EXPECT_EQ(list.pos[1], 1);
}

TEST_F(ListScrollBarTest, ListThatCannotScrollShowsNoThumbAndIgnoresDrags) {
    auto* h = MakeBar<CListHScroll>(300, 0, 0);
    const QImage empty = h->grab().toImage();
    // Pressed where the thumb would be at its minimum position; with a limit of 0 there is nothing
    // to grab.
    Press(h, {38, 6});
    Move(h, {150, 6});
    Release(h, {150, 6});
    EXPECT_TRUE(list.scrolledBy.empty());
    EXPECT_EQ(h->ThumbPosition(), 25);

    list.limit[0] = 450;
    h->SyncThumb();
    const QImage withThumb = h->grab().toImage();
    // The same pixel changes once the list can scroll, which shows that the thumb was missing
    // before and not merely drawn elsewhere.
    EXPECT_NE(empty.pixelColor(38, 6), withThumb.pixelColor(38, 6));
    EXPECT_EQ(empty.pixelColor(38, 6), empty.pixelColor(150, 6)); // plain track
}

} // namespace
