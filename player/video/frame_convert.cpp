#include "frame_convert.h"

#include <cstring>

bool ConvertFrame(const std::uint8_t* source, int width, int height, int rowOrder, int depth,
                  std::uint8_t* destination, std::size_t pitch) {
    if (source == nullptr || destination == nullptr || width <= 0 || height <= 0) {
        return false;
    }
    const std::size_t bytesPerPixel = depth == 16 ? 2 : depth == 32 ? 4 : 0;
    if (bytesPerPixel == 0 || pitch < bytesPerPixel * static_cast<std::size_t>(width)) {
        return false;
    }
    const std::size_t sourceStride = static_cast<std::size_t>(width) * 3;
    for (int r = 0; r < height; ++r) {
        const int sourceRow = rowOrder == 1 ? r : height - 1 - r;
        const std::uint8_t* in = source + static_cast<std::size_t>(sourceRow) * sourceStride;
        std::uint8_t* out = destination + static_cast<std::size_t>(r) * pitch;
        for (int c = 0; c < width; ++c, in += 3) {
            const std::uint8_t b = in[0], g = in[1], red = in[2];
            if (bytesPerPixel == 2) {
                const std::uint16_t pixel = Pixel565(red, g, b);
                std::memcpy(out + c * 2, &pixel, 2);
            } else {
                const std::uint32_t pixel = Pixel32(red, g, b);
                std::memcpy(out + c * 4, &pixel, 4);
            }
        }
    }
    return true;
}
