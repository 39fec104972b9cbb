// ExportTextStamp: the vehicle number and time go into the frame's top left corner,
// white with a black outline, and nowhere else.
#include "export_text.h"
#include "offscreen_gui_app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace {

const ::testing::Environment* const kApp = ::testing::AddGlobalTestEnvironment(new OffscreenGuiApp);

constexpr int kWidth = 640;
constexpr int kHeight = 480;
// A background that is neither the text's white nor its outline's black, nor grey.
constexpr std::uint8_t kBlue = 40, kGreen = 120, kRed = 200;

std::vector<std::uint8_t> Plain(int height) {
    std::vector<std::uint8_t> bgr(std::size_t{kWidth} * height * 3);
    for (std::size_t i = 0; i < bgr.size(); i += 3) {
        bgr[i] = kBlue;
        bgr[i + 1] = kGreen;
        bgr[i + 2] = kRed;
    }
    return bgr;
}

// The pixels that differ from the plain frame: their bounding box, and how many are
// pure white (the text) and pure black (its outline).
struct Ink {
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1; // right, bottom inclusive
    int white = 0, black = 0;
};

Ink InkOf(const std::vector<std::uint8_t>& bgr) {
    Ink ink;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::uint8_t* p = &bgr[(static_cast<std::size_t>(y) * kWidth + x) * 3];
            if (p[0] == kBlue && p[1] == kGreen && p[2] == kRed) {
                continue;
            }
            ink.left = std::min(ink.left, x);
            ink.top = std::min(ink.top, y);
            ink.right = std::max(ink.right, x);
            ink.bottom = std::max(ink.bottom, y);
            ink.white += p[0] == 255 && p[1] == 255 && p[2] == 255;
            ink.black += p[0] == 0 && p[1] == 0 && p[2] == 0;
        }
    }
    return ink;
}

TEST(ExportText, DrawsTheTextInItsBoxAtTheTopLeftAndNowhereElse) {
    const std::vector<std::uint8_t> plain = Plain(kHeight);
    ExportTextStamp stamp;
    std::vector<std::uint8_t> number = plain;
    stamp.Draw(number.data(), kWidth, kHeight, "12GA3456");
    std::vector<std::uint8_t> numberAndTime = plain;
    stamp.Draw(numberAndTime.data(), kWidth, kHeight, "12GA3456  2008-11-11 12:34:56");

    // The white text's top left corner is (10, 9), its outline one pixel around it: the
    // ink starts at the glyphs' edges just inside that corner and stays within one line.
    for (const std::vector<std::uint8_t>* frame : {&number, &numberAndTime}) {
        const Ink ink = InkOf(*frame);
        EXPECT_GE(ink.left, 9);
        EXPECT_LE(ink.left, 12);
        EXPECT_GE(ink.top, 8);
        EXPECT_LE(ink.top, 14);
        EXPECT_LE(ink.bottom, 9 + 13 + 4) << "more than a line of the 13-pixel font";
        EXPECT_GT(ink.white, 20);
        EXPECT_GT(ink.black, 20);
    }
    // The box is as wide as the text: the longer text (a new one, drawn afresh) reaches
    // further right, and neither comes near the right half.
    const Ink shorter = InkOf(number);
    const Ink longer = InkOf(numberAndTime);
    EXPECT_GT(longer.right, shorter.right + 100);
    EXPECT_LT(longer.right, kWidth / 2);

    // No text, nothing drawn.
    std::vector<std::uint8_t> none = plain;
    stamp.Draw(none.data(), kWidth, kHeight, "");
    EXPECT_EQ(none, plain);

    // A frame shorter than the line: its rows only, not a byte past its end.
    const int rows = 12;
    std::vector<std::uint8_t> cut = Plain(rows);
    const std::size_t end = cut.size();
    cut.resize(plain.size(), 0x5a);
    stamp.Draw(cut.data(), kWidth, rows, "12GA3456  2008-11-11 12:34:56");
    EXPECT_TRUE(std::all_of(cut.begin() + static_cast<std::ptrdiff_t>(end), cut.end(),
                            [](std::uint8_t b) { return b == 0x5a; }));
    EXPECT_TRUE(std::equal(cut.begin(), cut.begin() + static_cast<std::ptrdiff_t>(end),
                           numberAndTime.begin()));
}

} // namespace
