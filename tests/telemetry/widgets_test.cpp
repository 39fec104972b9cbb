// The telemetry displays rendered offscreen: the pixels that matter, and the history bound.
#include "compass_ctrl.h"
#include "gdi_painter.h"
#include "graph_geometry.h"
#include "gsensor_graph.h"
#include "needle_geometry.h"
#include "offscreen_app.h"
#include "speedometer_ctrl.h"

#include <QElapsedTimer>
#include <QImage>
#include <QThread>
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

using namespace telemetry;

namespace {

// grab() paints the widget into a picture without it being shown. The widget already exists here,
// so a test must call OffscreenApp() itself before constructing one. Pixel positions in the
// picture equal widget positions at a device pixel ratio of 1.
QImage Render(QWidget& widget) {
    OffscreenApp();
    return widget.grab().toImage();
}

QColor At(const QImage& image, QPoint p) {
    return image.pixelColor(p);
}
QColor At(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

// The last pixel the needle's line from a base point paints: one short of the tip.
QPoint NeedleEnd(Point base, Point tip) {
    // back() needs at least one pixel, so the base and the tip must differ.
    return gdi::LinePixels({base.x, base.y}, {tip.x, tip.y}).back();
}

// Pixels in the area that are close to the colour (text is anti-aliased).
int CountNear(const QImage& image, const QRect& area, const QColor& colour) {
    // Each channel may differ by up to 39: for (200, 0, 0) red may be 161 to 239, which leaves out
    // both the needle's 255 and the hub's 150. The area is cut at the right and bottom of the
    // picture but not at the left and top, so it must not start at negative coordinates.
    int count = 0;
    for (int y = area.top(); y <= area.bottom() && y < image.height(); ++y) {
        for (int x = area.left(); x <= area.right() && x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) < 40 &&
                std::abs(c.green() - colour.green()) < 40 &&
                std::abs(c.blue() - colour.blue()) < 40) {
                ++count;
            }
        }
    }
    return count;
}

// Compared exactly, unlike the text colours, so the needle's lines must be painted without
// anti-aliasing.
const QColor kNeedle(255, 0, 0);

} // namespace

TEST(CompassCtrl, NeedleEndsAtTheComputedTip) {
    OffscreenApp();
    CCompassCtrl compass;
    for (int heading : {0, 45, 90, 200, -90}) {
        asd::GpsRecord record;
        record.heading = heading;
        compass.SetGps(&record);
        const QImage image = Render(compass);
        const NeedlePoints needle = CompassNeedle(heading);
        EXPECT_EQ(At(image, NeedleEnd(needle.base1, needle.tip)), kNeedle) << "heading " << heading;
        EXPECT_EQ(At(image, NeedleEnd(needle.base2, needle.tip)), kNeedle) << "heading " << heading;
        // The centre must show the hub's darker red at each heading, not the needle's.
        EXPECT_EQ(At(image, 80, 80), QColor(150, 0, 0)) << "hub";
    }
}

TEST(CompassCtrl, PositionTextShowsUntilCleared) {
    OffscreenApp();
    CCompassCtrl compass;
    asd::GpsRecord record;
    record.heading = 90;
    std::strcpy(record.latitude, "37.403780");
    std::strcpy(record.longitude, "127.159020");
    record.latitudeHemisphere = 'N';
    record.longitudeHemisphere = 'E';
    compass.SetGps(&record);
    EXPECT_EQ(compass.Text().latitude, "37.403780 N");
    // The needle reaches 50 pixels from (80, 80), to y = 130 at most, so it cannot add red to this
    // area. A count is used because the exact text pixels depend on the font.
    const QRect textArea(1, 163, 157, 40);
    EXPECT_GT(CountNear(Render(compass), textArea, QColor(200, 0, 0)), 20);

    // Null clears the record but not the needle, which goes back to heading 0 and is still drawn.
    compass.SetGps(nullptr);
    EXPECT_EQ(compass.Heading(), 0);
    const QImage cleared = Render(compass);
    EXPECT_EQ(CountNear(cleared, textArea, QColor(200, 0, 0)), 0);
    const NeedlePoints up = CompassNeedle(0);
    EXPECT_EQ(At(cleared, NeedleEnd(up.base1, up.tip)), kNeedle);
}

TEST(SpeedometerCtrl, NeedleAndText) {
    OffscreenApp();
    CSpeedometerCtrl gauge;
    gauge.SetUnitText("MPH");
    // 300 must draw like 270, while -20 passes through unchanged. SetSpeed answers 0 in both
    // cases.
    for (int speed : {0, 60, 130, 270, 300, -20}) {
        EXPECT_EQ(gauge.SetSpeed(speed), 0);
        const QImage image = Render(gauge);
        const NeedlePoints needle = SpeedNeedle(ClampSpeed(speed));
        EXPECT_EQ(At(image, NeedleEnd(needle.base1, needle.tip)), kNeedle) << "speed " << speed;
        EXPECT_EQ(At(image, NeedleEnd(needle.base2, needle.tip)), kNeedle) << "speed " << speed;
        EXPECT_EQ(At(image, 103, 103), QColor(150, 0, 0)) << "hub";
    }
    // The last speed of the loop is still held, without a lower limit.
    EXPECT_EQ(gauge.Speed(), -20);

    gauge.SetSpeed(300);
    EXPECT_EQ(gauge.Speed(), 270);
    const QRect textArea(50, 160, 107, 24);
    EXPECT_GT(CountNear(Render(gauge), textArea, QColor(0, 0, 128)), 20);

    gauge.Reset();
    EXPECT_EQ(gauge.Speed(), 0);
    EXPECT_EQ(gauge.UnitText(), "");
}

// On a face drawn smaller the whole display shrinks with it, its picture the same as the
// full-size one filtered down.
TEST(DisplayScale, ADisplayOnAFaceDrawnSmallerShowsItsWholePictureSmaller) {
    OffscreenApp();
    CCompassCtrl full;
    CCompassCtrl half;
    half.SetScale(0.5);
    const QImage shown = Render(half);
    ASSERT_EQ(shown.size(), QSize(kCompassWidth, kCompassHeight) / 2);
    const QImage expected =
        Render(full).scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The grey differences are averaged over the whole picture, so small deviations along text and
    // edges are tolerated, while a cropped or displaced picture adds up. The limit is 12 of 255
    // levels per pixel.
    double difference = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            difference += std::abs(qGray(shown.pixel(x, y)) - qGray(expected.pixel(x, y)));
        }
    }
    EXPECT_LT(difference / (shown.width() * shown.height()), 12.0);
}

// The graph writes its samples into the history that SetUp hands it by pointer. Member order
// matters: the application must exist before the graph is built, and the history, declared before
// the graph, is destroyed after it.
class GSensorGraphTest : public ::testing::Test {
protected:
    void SetUp() override { graph.SetHistory(&history, 0); }
    static asd::GSensorSample Sample(int x, int y, int z) {
        asd::GSensorSample s;
        s.x = static_cast<std::int16_t>(x);
        s.y = static_cast<std::int16_t>(y);
        s.z = static_cast<std::int16_t>(z);
        return s;
    }

    QApplication& app = OffscreenApp(); // before any widget
    GSensorHistory history{};
    CGSensorGraph graph;
    const QColor red{255, 0, 0};
    const QColor green{0, 255, 0};
    const QColor blue{128, 128, 255};
    const QColor cursor{50, 50, 50};
    const QColor mark{200, 0, 0};
};

// At index 0 the span is empty, so neither curve nor cursor is drawn. Comparing with a picture
// taken before the sample shows that those pixels are still background.
TEST_F(GSensorGraphTest, FirstSampleShowsOnlyInTheLabels) {
    const QImage empty = Render(graph);
    graph.AddSample(Sample(512, 0, -1024), 0);
    EXPECT_EQ(graph.Labels()[0], "X : 0.500");
    EXPECT_EQ(graph.Labels()[2], "Z : -1.000");
    const QImage image = Render(graph);
    EXPECT_EQ(At(image, 40, GraphY(512)), At(empty, 40, GraphY(512)));
    EXPECT_EQ(At(image, 40, 100), At(empty, 40, 100)) << "no cursor";
    EXPECT_GT(CountNear(image, QRect(40, 165, 110, 18), red), 10);
}

// Index 2 gives the span 0 to 1, at x = 40 and 40 + 11 = 51. The raw values 1024, 0 and -1024 lie
// at y = 63, 92 and 122.
TEST_F(GSensorGraphTest, CurvesAndCursor) {
    graph.AddSample(Sample(1024, 0, -1024), 0);
    graph.AddSample(Sample(1024, 0, -1024), 1);
    graph.AddSample(Sample(2048, -2048, 0), 2);
    const QImage image = Render(graph);
    // Entries 0 and 1 are drawn; the entry at the index shows only in the labels.
    EXPECT_EQ(At(image, 40, 63), red);
    // The background's zero line has the same y, so the curve must be painted over it.
    EXPECT_EQ(At(image, 40, 92), green);
    EXPECT_EQ(At(image, 40, 122), blue);
    // This pixel lies between the two entries, so it proves that they are joined by a line.
    EXPECT_EQ(At(image, 50, 63), red);
    // The cursor stands at the last entry drawn, x = 51.
    EXPECT_EQ(At(image, 51, 100), cursor);
    EXPECT_EQ(At(image, 51, 134), cursor);
    // The mark takes over from the cursor line at y = 135. By y = 145 it reaches at least 5 pixels
    // left and 4 right of the cursor.
    EXPECT_EQ(At(image, 51, 135), mark);
    EXPECT_EQ(At(image, 46, 145), mark);
    EXPECT_EQ(At(image, 55, 145), mark);
    EXPECT_EQ(graph.Labels()[0], "X : 2.000");

    // Backward to index 1: a single entry leaves no line, the cursor moves to x = 40,
    // the labels stay.
    graph.SetIndex(1);
    // A negative index is ignored, so the index stays at 1.
    graph.SetIndex(-1);
    EXPECT_EQ(graph.CurrentIndex(), 1);
    const QImage back = Render(graph);
    EXPECT_EQ(At(back, 40, 100), cursor);
    EXPECT_NE(At(back, 45, 63), red);
    EXPECT_EQ(graph.Labels()[0], "X : 2.000");

    graph.Reset();
    EXPECT_EQ(graph.CurrentIndex(), 0);
    EXPECT_EQ(graph.Labels()[0], "");
    // Reset also clears the caller's history, whose first entry held 1024.
    EXPECT_EQ(history[0].x, 0);
}

// With index 35 the window holds entries 5 to 34. Entry 5 alone is raised, so red at its height at
// x = 40 shows where the window starts.
TEST_F(GSensorGraphTest, WindowOfThirtyEntries) {
    for (int i = 0; i < 36; ++i) {
        graph.AddSample(Sample(i == 5 ? 2048 : 0, 0, 0), i);
    }
    graph.SetIndex(35);
    const QImage image = Render(graph);
    EXPECT_EQ(At(image, 40, GraphY(2048)), red) << "entry 5 is the first drawn";
    EXPECT_EQ(At(image, 359, 100), cursor);
}

// The guard array follows the history directly in memory, so a write to entry 3000 or just beyond
// would change it.
TEST(GSensorGraphBound, MoreThan3000SamplesStayInsideTheHistory) {
    OffscreenApp();
    struct Guarded {
        GSensorHistory history{};
        std::array<GSensorEntry, 64> guard;
    } memory;
    // The fill value is larger than any x sent below, at most 3499, so a stray sample cannot pass
    // for an untouched guard.
    memory.guard.fill({0x7777, 0x7777, 0x7777});

    CGSensorGraph graph;
    graph.SetHistory(&memory.history, 0);
    for (int i = 0; i < 3500; ++i) {
        asd::GSensorSample s;
        s.x = static_cast<std::int16_t>(i % 4000);
        graph.AddSample(s, i);
    }
    for (const GSensorEntry& e : memory.guard) {
        ASSERT_EQ(e.x, 0x7777);
        ASSERT_EQ(e.z, 0x7777);
    }
    // Samples from 3000 on neither overwrite the last entry nor shift the earlier ones. The index
    // stops at 3000, one past that entry, while the labels go on following the newest sample.
    EXPECT_EQ(memory.history[2999].x, 2999);
    EXPECT_EQ(graph.CurrentIndex(), 3000);
    EXPECT_EQ(graph.Labels()[0], "X : 3.417"); // the newest sample, 3499
    graph.SetIndex(3200);
    EXPECT_EQ(graph.CurrentIndex(), 3000);

    // The curves show entries 2970..2999: entry 2970 at x = 40.
    const QImage image = Render(graph);
    // The values 2970 to 2999 are all cut to 2900, so this stretch of the curve is flat.
    EXPECT_EQ(At(image, 40, GraphY(2970)), QColor(255, 0, 0));
}

// A playback thread feeds both displays while this thread handles events and paints. The test then
// checks that the final values arrived and that the gauge's paint events ran on the UI thread.
TEST(TelemetryThreads, ValuesFromAnotherThreadRepaintOnTheUiThread) {
    constexpr int kWaitLimitMs = 10000;
    QApplication& app = OffscreenApp();
    CSpeedometerCtrl gauge;
    CGSensorGraph graph;
    GSensorHistory history{};
    graph.SetHistory(&history, 0);
    struct PaintCounter : QObject {
        int paints = 0;
        bool onUiThread = true;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                ++paints;
                onUiThread = onUiThread && QThread::currentThread() == qApp->thread();
            }
            // False lets the event go on to the gauge, which still paints itself.
            return false;
        }
    } counter;
    gauge.installEventFilter(&counter);
    gauge.show();
    graph.show();
    app.processEvents();
    // Paints caused by showing the widgets must not count as repaints for new values.
    counter.paints = 0;

    std::thread playback([&] {
        for (int i = 0; i < 2000; ++i) {
            gauge.SetSpeed(i % 271);
            asd::GSensorSample s;
            s.x = static_cast<std::int16_t>(i);
            graph.AddSample(s, i);
        }
        // Set last, so a unit text that is no longer empty tells the waiting loop that all samples
        // were sent.
        gauge.SetUnitText("Knot");
    });
    QElapsedTimer waited;
    waited.start();
    // The join comes after this loop, so events are handled and the graph is painted while samples
    // still arrive. The time limit ends the loop if values fail to arrive, and the checks below
    // then report it.
    while ((graph.CurrentIndex() < 1999 || gauge.UnitText().empty()) &&
           waited.elapsed() < kWaitLimitMs) {
        app.processEvents();
        (void)graph.grab();
    }
    playback.join();
    EXPECT_EQ(graph.CurrentIndex(), 1999);
    EXPECT_EQ(gauge.UnitText(), "Knot");
    waited.restart();
    // The repaint for the last values may still be pending. Qt merges update requests, so 2000
    // speeds may give far fewer paints and the test asks for at least one.
    while (counter.paints == 0 && waited.elapsed() < kWaitLimitMs) {
        app.processEvents(QEventLoop::AllEvents, 50);
    }
    EXPECT_GT(counter.paints, 0);
    EXPECT_TRUE(counter.onUiThread);
    // 1999 - 7 * 271 = 102, which draws the needle 28 degrees left of straight up.
    EXPECT_EQ(gauge.Speed(), 1999 % 271);
    EXPECT_EQ(history[1999].x, 1999);
    EXPECT_EQ(Render(gauge).pixelColor(
                  NeedleEnd(SpeedNeedle(1999 % 271).base1, SpeedNeedle(1999 % 271).tip)),
              kNeedle);
}
