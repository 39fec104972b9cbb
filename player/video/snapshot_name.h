// The file names of a snapshot of the video windows. No Qt.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// "2026-03-14 08-30-08.133_front.png" for a frame captured at `seconds` (UTC, as the
// overlay shows it) and `microseconds`, for the camera named `camera` (see CaptureStamp).
std::string SnapshotFileName(std::int32_t seconds, std::int32_t microseconds,
                             std::string_view camera);
