// Real JPEG frames of a moving synthetic road scene, labelled with the camera name,
// the frame number and the capture time, as the cameras of the recorder deliver them
// (three components, YCbCr).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace asdgen {

struct FrameScene {
    std::string camera;            // drawn in the top-left corner, e.g. "FRONT"
    std::uint32_t frameNumber = 0; // also drives the motion of the scene
    std::int64_t seconds = 0;      // capture time, seconds since 1970 (UTC)
    std::int32_t microseconds = 0;
    int width = 640;
    int height = 480;      // 240 for a half-height frame
    bool rearView = false; // the road recedes instead of approaching, under an evening sky
    int quality = 75;
};

// Encodes the scene as one JPEG image; empty when encoding fails.
std::vector<std::uint8_t> MakeJpeg(const FrameScene& scene);

} // namespace asdgen
