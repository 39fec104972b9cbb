// Helpers of the widget tests: one QApplication, frames and pixel counts.
#pragma once

#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

// The application lives from the first widget test until all tests ran; it is
// destroyed before the program's exit handlers, which Qt's own statics need.
class QtAppEnvironment : public ::testing::Environment {
public:
    static QApplication& App() {
        static int argc = 1;
        static char name[] = "widget_test";
        static char* argv[] = {name, nullptr};
        if (!app) {
            app = std::make_unique<QApplication>(argc, argv);
        }
        return *app;
    }
    void TearDown() override { app.reset(); }

private:
    static inline std::unique_ptr<QApplication> app;
};

inline QApplication& TestApp() {
    return QtAppEnvironment::App();
}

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
