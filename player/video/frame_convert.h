// Conversion of a decoded frame (blue, green, red bytes per pixel) into the
// pixel layout of the screen: 16-bit 5-6-5 or 32-bit x-R-G-B.
#pragma once

#include <cstddef>
#include <cstdint>

// Converts rows 0..height-1 and columns 0..width-1 of `source` (rows width*3
// bytes apart) into `destination` (rows `pitch` bytes apart). Row order 1 keeps
// the rows, row order 0 turns the picture upside down. Depths other than 16 and
// 32 convert nothing and return false; so does a destination row too short for
// `width` pixels.
bool ConvertFrame(const std::uint8_t* source, int width, int height, int rowOrder, int depth,
                  std::uint8_t* destination, std::size_t pitch);

// One pixel in each layout.
inline std::uint16_t Pixel565(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}
inline std::uint32_t Pixel32(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
}
