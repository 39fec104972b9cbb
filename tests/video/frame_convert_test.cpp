#include "frame_convert.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A 2 x 2 frame of B, G, R bytes: row 0 = (A, B), row 1 = (C, D).
const std::uint8_t kFrame[] = {
    0x08, 0x80, 0xFF, /**/ 0x00, 0x00, 0x00, // row 0
    0xFF, 0xFF, 0xFF, /**/ 0x10, 0x20, 0x30, // row 1
};

template <typename Pixel>
Pixel At(const std::vector<std::uint8_t>& image, std::size_t pitch, int row, int column) {
    Pixel pixel;
    std::memcpy(&pixel, image.data() + row * pitch + column * sizeof(Pixel), sizeof(Pixel));
    return pixel;
}

TEST(FrameConvert, PixelRules) {
    EXPECT_EQ(Pixel565(0xFF, 0x80, 0x08), 0xFC01);
    EXPECT_EQ(Pixel565(0x07, 0x03, 0x07), 0x0000); // low bits dropped
    EXPECT_EQ(Pixel565(0xFF, 0xFF, 0xFF), 0xFFFF);
    EXPECT_EQ(Pixel32(0xFF, 0x80, 0x08), 0x00FF8008u);
}

TEST(FrameConvert, BothDepthsAndRowOrders) {
    const std::size_t pitch = 16; // wider than a row: the padding stays untouched
    for (int rowOrder : {1, 0}) {
        const int top = rowOrder == 1 ? 0 : 1;
        std::vector<std::uint8_t> image(2 * pitch, 0xAB);
        ASSERT_TRUE(ConvertFrame(kFrame, 2, 2, rowOrder, 16, image.data(), pitch));
        EXPECT_EQ(At<std::uint16_t>(image, pitch, top, 0), 0xFC01);
        EXPECT_EQ(At<std::uint16_t>(image, pitch, 1 - top, 1), Pixel565(0x30, 0x20, 0x10));
        EXPECT_EQ(image[4], 0xAB) << "row order " << rowOrder;

        std::vector<std::uint8_t> wide(2 * pitch, 0xAB);
        ASSERT_TRUE(ConvertFrame(kFrame, 2, 2, rowOrder, 32, wide.data(), pitch));
        EXPECT_EQ(At<std::uint32_t>(wide, pitch, top, 0), 0x00FF8008u);
        EXPECT_EQ(At<std::uint32_t>(wide, pitch, 1 - top, 0), 0x00FFFFFFu);
        EXPECT_EQ(At<std::uint32_t>(wide, pitch, 1 - top, 1), 0x00302010u);
        EXPECT_EQ(wide[8], 0xAB);
    }
}

// A row whose width is no multiple of four: the pixels converted four at a time and the
// ones after them follow the same rule, and nothing is written past the row.
TEST(FrameConvert, WideRowsKeepThePixelRuleToTheLastPixel) {
    constexpr int kWidth = 11;
    std::vector<std::uint8_t> row(kWidth * 3);
    for (std::size_t i = 0; i < row.size(); ++i) {
        row[i] = static_cast<std::uint8_t>(i * 37 + 5);
    }
    const std::size_t pitch = kWidth * 4 + 4;
    std::vector<std::uint8_t> image(pitch, 0xAB);
    ASSERT_TRUE(ConvertFrame(row.data(), kWidth, 1, 1, 32, image.data(), pitch));
    for (int c = 0; c < kWidth; ++c) {
        EXPECT_EQ(At<std::uint32_t>(image, pitch, 0, c),
                  Pixel32(row[c * 3 + 2], row[c * 3 + 1], row[c * 3]))
            << "pixel " << c;
    }
    EXPECT_EQ(image[kWidth * 4], 0xAB);
}

TEST(FrameConvert, OtherDepthsAndShortRowsConvertNothing) {
    std::vector<std::uint8_t> image(64, 0xAB);
    EXPECT_FALSE(ConvertFrame(kFrame, 2, 2, 1, 24, image.data(), 16));
    EXPECT_FALSE(ConvertFrame(kFrame, 2, 2, 1, 8, image.data(), 16));
    EXPECT_FALSE(ConvertFrame(kFrame, 2, 2, 1, 32, image.data(), 7)); // a row needs 8 bytes
    EXPECT_EQ(image, std::vector<std::uint8_t>(64, 0xAB));
}

} // namespace
