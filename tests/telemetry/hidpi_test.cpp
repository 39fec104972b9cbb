// The displays on a screen of device pixel ratio 2 (QT_SCALE_FACTOR=2): their backgrounds
// are drawn at the screen's density, not enlarged from ratio 1, and a one-pixel line is two
// device pixels wide without a grey fringe.
#include "compass_ctrl.h"
#include "graph_geometry.h"
#include "gsensor_graph.h"
#include "offscreen_app.h"
#include "telemetry_artwork.h"
#include "widget_pixels.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace telemetry;

namespace {

constexpr int kColumn = 120; // clear of the graph's vertical grid lines and its cursor
const QColor kZeroLine(140, 148, 160);
const QColor kCursor(50, 50, 50);

// Pixels of exactly `colour` among `count` pixels from `from`, one `step` apart.
int MatchesInLine(const QImage& image, QPoint from, QPoint step, int count, const QColor& colour) {
    int matches = 0;
    for (int i = 0; i < count; ++i) {
        matches += image.pixelColor(from + step * i) == colour ? 1 : 0;
    }
    return matches;
}

TEST(DisplaysHighDensity, LinesAreOneDevicePixelPerDisplayPixelAndTextIsSharp) {
    OffscreenApp();
    ASSERT_EQ(qGuiApp->devicePixelRatio(), 2.0) << "run with QT_SCALE_FACTOR=2";
    const int zero = GraphY(0);
    const QImage plain = GraphBackground(1.0);
    EXPECT_EQ(MatchesInLine(plain, {kColumn, zero - 3}, {0, 1}, 7, kZeroLine), 1);

    GSensorHistory history{};
    CGSensorGraph graph;
    graph.SetHistory(&history, 0);
    for (int index = 0; index < 3; ++index) {
        graph.AddSample({}, index);
    }
    const QImage shown = graph.grab().toImage();
    ASSERT_EQ(shown.size(), QSize(kGraphWidth, kGraphHeight) * 2);
    // The zero line of the background and the cursor drawn over it: two device pixels.
    EXPECT_EQ(MatchesInLine(shown, {kColumn * 2, zero * 2 - 5}, {0, 1}, 12, kZeroLine), 2);
    const int cursor = GraphCursorX(GraphSpanAt(2));
    EXPECT_EQ(MatchesInLine(shown, {cursor * 2 - 5, 60 * 2}, {1, 0}, 12, kCursor), 2);
    // The title has detail finer than a display pixel.
    EXPECT_GT(DetailedBlocks(shown, QRect(30 * 2, 5 * 2, 80 * 2, 16 * 2)), 0.05);

    CCompassCtrl compass;
    const QImage rose = compass.grab().toImage();
    EXPECT_GT(DetailedBlocks(rose, QRect(20 * 2, 20 * 2, 120 * 2, 120 * 2)), 0.05);
}

} // namespace
