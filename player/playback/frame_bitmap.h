// The description that accompanies a decoded frame handed to the AVI writer:
// a bitmap information header for 640 x 480, 24 bits, uncompressed, bottom-up.
#pragma once

#include <cstdint>

struct FrameBitmapInfo {
    std::uint32_t size = 40;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t imageSize = 0;
    std::int32_t xPelsPerMeter = 0;
    std::int32_t yPelsPerMeter = 0;
    std::uint32_t colorsUsed = 0;
    std::uint32_t colorsImportant = 0;

    static constexpr FrameBitmapInfo Make(int width, int height, int bytesPerPixel) {
        FrameBitmapInfo info;
        info.width = width;
        info.height = height;
        info.bitCount = static_cast<std::uint16_t>(8 * bytesPerPixel);
        info.imageSize = static_cast<std::uint32_t>(width * height * bytesPerPixel);
        return info;
    }
};
