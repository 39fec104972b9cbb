// The picture of a clip: both cameras side by side, the front camera with the rear one
// inset, or one camera. No Qt.
#pragma once

#include "clip_request.h"

#include <cstdint>
#include <vector>

struct ClipSize {
    int width = 0;
    int height = 0;
};

// The recorder's frame as the clip shows it.
inline constexpr int kCameraWidth = 640;
inline constexpr int kCameraHeight = 480;

// 1280x480 side by side, 640x480 for the others.
ClipSize ClipPictureSize(ClipLayout layout);

// Whether the layout shows the camera of this channel (1 front, 0 rear).
bool LayoutShows(ClipLayout layout, int channel);

// The latest picture of each camera: 640x480 BGR, rows packed; null before a camera's
// first frame (drawn black).
struct CameraPictures {
    const std::uint8_t* front = nullptr;
    const std::uint8_t* rear = nullptr;
};

// Composes the clip picture (BGR, rows packed, ClipPictureSize) into `out`, resized
// as needed.
void ComposeClipPicture(const ClipRequest& request, const CameraPictures& cameras,
                        std::vector<std::uint8_t>& out);

// A decoded frame of `height` rows (480, or 240 for the recorder's half-height frames)
// as a 640x480 picture: half-height frames are stretched by repeating each row.
void FullHeightPicture(const std::uint8_t* decoded, int height, std::vector<std::uint8_t>& out);
