/*
 * Builds one packed three-byte-per-pixel clip picture from up to two camera pictures of fixed
 * size. ComposeClipPicture sizes the output with ClipPictureSize and then draws the cameras the
 * layout calls for; with an inset the front picture has to be drawn first, because the rear one is
 * written over part of it. FullHeightPicture stands apart and brings a decoded frame to the fixed
 * size that the drawing helpers take for granted. No state is kept between calls.
 */
#include "clip_layout.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kBytesPerPixel = 3;
constexpr std::size_t kCameraRow = kCameraWidth * kBytesPerPixel;
// The pip inset: a quarter of the picture's area, a margin from its edges.
constexpr int kInsetWidth = kCameraWidth / 2;
constexpr int kInsetHeight = kCameraHeight / 2;
constexpr int kInsetMargin = 8;

// Copies a camera picture (or black) into the columns from `left` of `out`.
void PlaceCamera(const std::uint8_t* camera, int left, int outWidth, std::uint8_t* out) {
    // The output row can be longer than the camera row: side by side it is 3840 bytes against
    // 1920, and the right half starts at byte 1920 of each row.
    const std::size_t outRow = static_cast<std::size_t>(outWidth) * kBytesPerPixel;
    for (int y = 0; y < kCameraHeight; ++y) {
        std::uint8_t* row = out + y * outRow + static_cast<std::size_t>(left) * kBytesPerPixel;
        if (camera == nullptr) {
            std::memset(row, 0, kCameraRow);
        } else {
            std::memcpy(row, camera + y * kCameraRow, kCameraRow);
        }
    }
}

// The rear camera at half size (each inset pixel the mean of 2x2), mirrored left to
// right when asked, over the front picture in the chosen corner.
void PlaceInset(const std::uint8_t* rear, PipCorner corner, bool mirror, std::uint8_t* out) {
    // Without a rear picture the front one stays uncovered.
    if (rear == nullptr) {
        return;
    }
    const bool left = corner == PipCorner::TopLeft || corner == PipCorner::BottomLeft;
    const bool top = corner == PipCorner::TopLeft || corner == PipCorner::TopRight;
    // The right-hand inset starts at column 640 - 320 - 8 = 312, the bottom one at row 480 - 240 -
    // 8 = 232.
    const int x0 = left ? kInsetMargin : kCameraWidth - kInsetWidth - kInsetMargin;
    const int y0 = top ? kInsetMargin : kCameraHeight - kInsetHeight - kInsetMargin;
    for (int y = 0; y < kInsetHeight; ++y) {
        const std::uint8_t* a = rear + (2 * y) * kCameraRow;
        const std::uint8_t* b = a + kCameraRow;
        std::uint8_t* row = out + (y0 + y) * kCameraRow;
        for (int x = 0; x < kInsetWidth; ++x) {
            // Mirrored, inset column 0 averages source columns 638 and 639, and column 319
            // averages 0 and 1.
            const int sx = 2 * (mirror ? kInsetWidth - 1 - x : x) * kBytesPerPixel;
            std::uint8_t* px = row + (x0 + x) * kBytesPerPixel;
            for (int c = 0; c < kBytesPerPixel; ++c) {
                const int sum =
                    a[sx + c] + a[sx + kBytesPerPixel + c] + b[sx + c] + b[sx + kBytesPerPixel + c];
                // Adding 2 rounds to nearest instead of down; four values of 255 give 1022 / 4 =
                // 255, so the byte cannot overflow.
                px[c] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
}

} // namespace

ClipSize ClipPictureSize(ClipLayout layout) {
    if (layout == ClipLayout::SideBySide) {
        return {2 * kCameraWidth, kCameraHeight};
    }
    return {kCameraWidth, kCameraHeight};
}

bool LayoutShows(ClipLayout layout, int channel) {
    switch (layout) {
    case ClipLayout::Front:
        return channel == 1;
    case ClipLayout::Rear:
        return channel == 0;
    case ClipLayout::SideBySide:
    case ClipLayout::Pip:
        break;
    }
    return channel == 0 || channel == 1;
}

void ComposeClipPicture(const ClipRequest& request, const CameraPictures& cameras,
                        std::vector<std::uint8_t>& out) {
    const ClipSize size = ClipPictureSize(request.layout);
    // Old contents need no clearing, since each layout below overwrites the whole picture.
    out.resize(static_cast<std::size_t>(size.width) * size.height * kBytesPerPixel);
    switch (request.layout) {
    case ClipLayout::SideBySide:
        PlaceCamera(cameras.front, 0, size.width, out.data());
        PlaceCamera(cameras.rear, kCameraWidth, size.width, out.data());
        break;
    case ClipLayout::Pip:
        PlaceCamera(cameras.front, 0, size.width, out.data());
        PlaceInset(cameras.rear, request.corner, request.mirror, out.data());
        break;
    case ClipLayout::Front:
        PlaceCamera(cameras.front, 0, size.width, out.data());
        break;
    case ClipLayout::Rear:
        PlaceCamera(cameras.rear, 0, size.width, out.data());
        break;
    }
}

void FullHeightPicture(const std::uint8_t* decoded, int height, std::vector<std::uint8_t>& out) {
    out.resize(kCameraRow * kCameraHeight);
    // 240 rows give a repeat of 2, so output rows 478 and 479 both copy source row 239; 480 rows
    // are copied one to one.
    const int repeat = height > 0 && height < kCameraHeight ? kCameraHeight / height : 1;
    for (int y = 0; y < kCameraHeight; ++y) {
        const int source = std::min(y / repeat, kCameraHeight - 1);
        std::memcpy(out.data() + y * kCameraRow, decoded + source * kCameraRow, kCameraRow);
    }
}
