// The flat combo box frame and the caption label, by geometry and rendered offscreen.
#include "caption_label.h"
#include "flat_combo_box.h"
#include "flat_combo_frame.h"
#include "offscreen_app.h"

#include <gtest/gtest.h>

namespace {

// The end points are compared in order, so a line running the other way does not match even if it
// covers the same pixels.
bool SameLine(const flat_combo::FrameLine& line, bool dark, QPoint from, QPoint to) {
    return line.dark == dark && line.from == from && line.to == to;
}

} // namespace

// Coordinates are inclusive, so the box ends at column 123 and row 20. The button spans columns
// 106 to 121 and rows 2 to 18, two pixels inside the right, top and bottom edges. The indexes tie
// the test to the order of the lines.
TEST(FlatComboFrame, LinesOfA124By21Box) {
    const auto lines = flat_combo::FrameLines(124, 21);
    EXPECT_TRUE(SameLine(lines[0], true, {0, 0}, {123, 0})) << "outer dark top";
    EXPECT_TRUE(SameLine(lines[3], true, {122, 20}, {122, 0})) << "inner dark right";
    EXPECT_TRUE(SameLine(lines[4], false, {0, 20}, {123, 20})) << "outer light bottom";
    EXPECT_TRUE(SameLine(lines[8], true, {106, 2}, {121, 2})) << "button dark top";
    EXPECT_TRUE(SameLine(lines[13], false, {121, 18}, {121, 2})) << "button light right";
    EXPECT_TRUE(SameLine(lines[15], false, {107, 3}, {107, 17})) << "button inner light left";
}

TEST(FlatComboBox, PaintsTheFrameOverTheDefaultLook) {
    // Qt needs its application object before the first widget is constructed.
    OffscreenApp();
    CFlatComboBox combo;
    combo.addItem("High");
    // The same size as in the geometry test, so its coordinates apply to the pixels below.
    combo.resize(124, 21);
    const QImage image = combo.grab().toImage();
    const struct {
        int x, y;
        QColor colour;
    } pixels[] = {
        {0, 0, flat_combo::kDark},     {122, 0, flat_combo::kDark},   // outer top, end left out
        {0, 19, flat_combo::kDark},    {0, 20, flat_combo::kLight},   // left edge, bottom edge
        {123, 10, flat_combo::kLight}, {1, 1, flat_combo::kLight},    // right edge, inner top-left
        {106, 2, flat_combo::kDark},   {120, 2, flat_combo::kDark},   // button frame top
        {121, 10, flat_combo::kLight}, {106, 18, flat_combo::kLight}, // button right and bottom
    };
    for (const auto& p : pixels) {
        EXPECT_EQ(image.pixelColor(p.x, p.y), p.colour) << p.x << "," << p.y;
    }
}

TEST(CaptionLabel, BoxIs120PixelsWideWithRoundedTopCorners) {
    OffscreenApp();
    const QColor box(132, 170, 214), background(230, 230, 230);
    CCaptionLabel wide;
    wide.resize(195, 20);
    wide.SetCaption(box, background, Qt::white, "Input Password");
    EXPECT_EQ(wide.Caption(), "Input Password");
    const QImage image = wide.grab().toImage();
    EXPECT_EQ(image.pixelColor(119, 10), box);
    EXPECT_EQ(image.pixelColor(120, 10), background);
    EXPECT_EQ(image.pixelColor(0, 19), box) << "square bottom corner";
    EXPECT_NE(image.pixelColor(0, 0), box) << "rounded top corner";
    int white = 0;
    // The scan stays inside the box and away from its rounded corners, so exact white can come
    // from the caption alone; blended glyph edges are not counted.
    for (int y = 5; y < 20; ++y) {
        for (int x = 5; x < 119; ++x) {
            white += image.pixelColor(x, y) == QColor(Qt::white);
        }
    }
    EXPECT_GT(white, 20) << "caption text";

    CCaptionLabel narrow;
    narrow.resize(80, 20);
    // An empty caption leaves no glyph that could cover the sampled pixel.
    narrow.SetCaption(box, background, Qt::white, "");
    EXPECT_EQ(narrow.grab().toImage().pixelColor(79, 10), box) << "box clipped, not shrunk";
}
