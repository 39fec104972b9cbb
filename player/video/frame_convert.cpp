#include "frame_convert.h"

#include <bit>
#include <cstring>

namespace {

// One row into 32-bit pixels, the row being played at 30 frames a second: four pixels
// at a time from three 32-bit loads (b g r b | g r b g | r b g r on a little-endian
// machine), then pixel by pixel.
void ConvertRow32(const std::uint8_t* in, int width, std::uint8_t* out) {
    int c = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; c + 4 <= width; c += 4, in += 12) {
            std::uint32_t words[3];
            std::memcpy(words, in, sizeof words);
            const std::uint32_t pixels[4] = {
                words[0] & 0xFFFFFF,
                (words[0] >> 24) | ((words[1] & 0xFFFF) << 8),
                (words[1] >> 16) | ((words[2] & 0xFF) << 16),
                words[2] >> 8,
            };
            std::memcpy(out + c * 4, pixels, sizeof pixels);
        }
    }
    for (; c < width; ++c, in += 3) {
        const std::uint32_t pixel = Pixel32(in[2], in[1], in[0]);
        std::memcpy(out + c * 4, &pixel, 4);
    }
}

} // namespace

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
        if (bytesPerPixel == 4) {
            ConvertRow32(in, width, out);
            continue;
        }
        for (int c = 0; c < width; ++c, in += 3) {
            const std::uint16_t pixel = Pixel565(in[2], in[1], in[0]);
            std::memcpy(out + c * 2, &pixel, 2);
        }
    }
    return true;
}
