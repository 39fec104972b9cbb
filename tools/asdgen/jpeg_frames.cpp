/*
 * Paints a road scene into an RGB buffer, writes the labels over it and compresses the result with
 * TurboJPEG. The pixels depend on the FrameScene alone, so the same scene gives the same picture
 * again. DrawRoad covers the whole image, so DrawLabels has to run after it.
 */
#include "jpeg_frames.h"

#include "bitmap_font.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <turbojpeg.h>

namespace asdgen {

namespace {
// Lets a unique_ptr own the TurboJPEG handle, so every return path of MakeJpeg releases it.
struct TjDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};

// t = 0 gives a and t = 1 gives b; between them each channel stays within 0..255, so the cast
// cannot wrap. Halfway from 60 to 190 is 125.
Rgb Mix(Rgb a, Rgb b, double t) {
    auto lerp = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(std::lround(x + (y - x) * t));
    };
    return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b)};
}

// Sky with a scrolling line of hills, grass and a road to the horizon whose lane marks
// and roadside posts move with the frame number.
void DrawRoad(RgbImage& image, const FrameScene& scene) {
    const int w = image.width, h = image.height;
    const int horizon = h * 9 / 20;
    const double travel = scene.frameNumber * (scene.rearView ? -0.08 : 0.08);
    const Rgb skyTop = scene.rearView ? Rgb{90, 70, 140} : Rgb{60, 110, 200};
    const Rgb skyLow = scene.rearView ? Rgb{240, 160, 110} : Rgb{190, 215, 240};
    const Rgb hill{70, 110, 80}, grass{60, 140, 60}, road{95, 95, 100}, mark{240, 240, 230};
    const Rgb post{200, 60, 50};
    std::vector<int> hillTop(static_cast<std::size_t>(w));
    for (int x = 0; x < w; ++x) {
        const double u = x + scene.frameNumber * 3.0;
        // The two waves add at most 0.05 h either way to 0.06 h, so the ridge stays above the
        // horizon and the column heights drawn below are never negative. Adding 3 per frame to u
        // moves the hills left.
        hillTop[x] = horizon - static_cast<int>(0.06 * h + 0.03 * h * std::sin(u / 47.0) +
                                                0.02 * h * std::sin(u / 13.0));
    }
    for (int y = 0; y < horizon; ++y) {
        image.Fill(0, y, w, 1, Mix(skyTop, skyLow, static_cast<double>(y) / horizon));
    }
    for (int x = 0; x < w; ++x) {
        image.Fill(x, hillTop[x], 1, horizon - hillTop[x], hill);
    }
    const int centre = w / 2;
    for (int y = horizon; y < h; ++y) {
        // The + 1 keeps near above zero on the horizon row, where depth would otherwise divide by
        // zero. At height 480 the horizon is row 216 and near runs from 1/264 to 1 on the bottom
        // row.
        const double near = static_cast<double>(y - horizon + 1) / (h - horizon); // 0..1
        const double depth = 1.0 / near; // distance along the road
        const int half = static_cast<int>(w * 0.46 * near);
        const int markHalf = std::max(1, static_cast<int>(6 * near));
        image.Fill(0, y, w, 1, grass);
        image.Fill(centre - half, y, 2 * half, 1, road);
        if (std::fmod(depth * 0.5 + travel, 1.0) < 0.45) {
            image.Fill(centre - markHalf + 1, y, 2 * markHalf - 1, 1, mark); // centre dashes
        }
        const int edge = half - 2 * markHalf; // middle of the edge lines
        image.Fill(centre - edge - markHalf + 1, y, 2 * markHalf - 1, 1, mark);
        image.Fill(centre + edge - markHalf + 1, y, 2 * markHalf - 1, 1, mark);
    }
    // Roadside posts at even steps of depth, standing on the grass beside both edges.
    const double phase = travel - std::floor(travel);
    // The phase lies in 0..1 for negative travel too (-0.08 gives 0.92). As it wraps, each post
    // has moved one whole step and takes its neighbour's place, so the row moves without a jump.
    for (int k = 1; k < 40; ++k) {
        const double depth = (k - phase) * 1.5;
        // Nearer than 1 the foot would fall below the picture, and the division by depth would
        // grow without bound: k = 1 with phase 0.5 gives 0.75 and is skipped.
        if (depth < 1.0) {
            continue;
        }
        const double near = 1.0 / depth;
        // The reverse of the row-to-near formula of the road loop, so a post stands on the row of
        // its own depth; near = 1 gives the last row.
        const int base = horizon - 1 + static_cast<int>(near * (h - horizon));
        const int postHeight = std::max(2, static_cast<int>(0.3 * h * near));
        const int postWidth = std::max(1, static_cast<int>(14 * near));
        const int offset = static_cast<int>(w * 0.46 * near) + 3 * postWidth;
        for (int side : {-1, 1}) {
            image.Fill(w / 2 + side * offset - postWidth / 2, base - postHeight, postWidth,
                       postHeight, post);
        }
    }
}

constexpr int kPathTextRows = 20;

void DrawLabels(RgbImage& image, const FrameScene& scene) {
    const int sx = 3, sy = image.height >= 480 ? 3 : 2;
    // Seven glyph rows and three blank ones, scaled: 30 image rows at sy = 3, or 20 for frames
    // lower than 480.
    const int line = (kGlyphHeight + 3) * sy;
    char frame[32];
    std::snprintf(frame, sizeof frame, "FRAME %06u", scene.frameNumber);
    const std::time_t t = static_cast<std::time_t>(scene.seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char when[48];
    std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d:%02d.%03d", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  scene.microseconds / 1000);
    // Below the top rows, where the player writes the file's path over the picture.
    const int top = 8 + kPathTextRows;
    // 23 is the length of the time label, the longest fixed line: ten characters of date, a space
    // and twelve of time. The width is then 23 * 6 * 3 + 8 = 422 pixels.
    image.Fill(8, top, 23 * (kGlyphWidth + 1) * sx + 8, 3 * line + 4, {20, 20, 28});
    const Rgb ink{255, 230, 80};
    DrawText(image, 12, top + 4, sx, sy, scene.camera, ink);
    DrawText(image, 12, top + 4 + line, sx, sy, frame, {255, 255, 255});
    DrawText(image, 12, top + 4 + 2 * line, sx, sy, when, {255, 255, 255});
}
} // namespace

std::vector<std::uint8_t> MakeJpeg(const FrameScene& scene) {
    if (scene.width <= 0 || scene.height <= 0) {
        return {};
    }
    RgbImage image;
    image.width = scene.width;
    image.height = scene.height;
    // The cast comes first so the product is computed in size_t rather than int.
    image.pixels.resize(static_cast<std::size_t>(scene.width) * scene.height * 3);
    DrawRoad(image, scene);
    DrawLabels(image, scene);

    std::unique_ptr<void, TjDeleter> encoder(tjInitCompress());
    if (!encoder) {
        return {};
    }
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // The pitch of 0 means tightly packed rows, as RgbImage stores them. With jpeg null, the
    // library allocates the output buffer itself, which must go back through tjFree on both paths.
    if (tjCompress2(encoder.get(), image.pixels.data(), scene.width, 0, scene.height, TJPF_RGB,
                    &jpeg, &size, TJSAMP_420, scene.quality, TJFLAG_ACCURATEDCT) != 0) {
        tjFree(jpeg);
        return {};
    }
    std::vector<std::uint8_t> bytes(jpeg, jpeg + size);
    tjFree(jpeg);
    return bytes;
}

} // namespace asdgen
