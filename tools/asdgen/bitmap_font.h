// A 5x7 pixel font of our own for the labels burnt into generated frames:
// digits, capital letters (small letters are drawn as capitals) and : - . / #.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace asdgen {

struct Rgb {
    std::uint8_t r, g, b;
};

// An RGB image, three bytes per pixel, top row first.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    void Fill(int x, int y, int w, int h, Rgb color);
};

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;

// Draws text with its top-left corner at (x, y), each font pixel scaleX by scaleY
// image pixels and one blank font column between characters; clipped to the image.
void DrawText(RgbImage& image, int x, int y, int scaleX, int scaleY, std::string_view text,
              Rgb color);

} // namespace asdgen
