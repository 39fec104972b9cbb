// Helpers of the widget tests: frames of one colour, pixel counts and sharpness.
#pragma once

#include <QImage>

#include <cstdint>
#include <vector>

// A frame of one colour, B, G, R bytes per pixel.
inline std::vector<std::uint8_t> SolidFrame(int width, int height, std::uint8_t r, std::uint8_t g,
                                            std::uint8_t b) {
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < frame.size(); i += 3) {
        frame[i] = b;
        frame[i + 1] = g;
        frame[i + 2] = r;
    }
    return frame;
}

inline bool IsWhite(QRgb pixel) {
    return qRed(pixel) > 230 && qGreen(pixel) > 230 && qBlue(pixel) > 230;
}
inline bool IsBlack(QRgb pixel) {
    return qRed(pixel) < 25 && qGreen(pixel) < 25 && qBlue(pixel) < 25;
}

// Number of pixels in `area` of `image` for which `test` holds.
template <typename Test> int CountPixels(const QImage& image, const QRect& area, Test test) {
    int count = 0;
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            count += test(image.pixel(x, y)) ? 1 : 0;
        }
    }
    return count;
}

// Share of the 2 x 2 pixel blocks of `area` whose four pixels are not all equal: none in a
// picture enlarged twice from ratio 1, many where a picture drawn at ratio 2 has detail
// finer than a logical pixel (text, slanted and curved edges).
inline double DetailedBlocks(const QImage& image, const QRect& area) {
    int detailed = 0;
    int blocks = 0;
    for (int y = area.top(); y < area.bottom(); y += 2) {
        for (int x = area.left(); x < area.right(); x += 2) {
            const QRgb corner = image.pixel(x, y);
            detailed += image.pixel(x + 1, y) != corner || image.pixel(x, y + 1) != corner ||
                                image.pixel(x + 1, y + 1) != corner
                            ? 1
                            : 0;
            ++blocks;
        }
    }
    return blocks == 0 ? 0.0 : static_cast<double>(detailed) / blocks;
}
