// Capture times of video frames as UTC calendar text.
#pragma once

#include <cstdint>
#include <string>

// "%04d-%02d-%02d %02d:%02d:%02d.%03d" of seconds since 1970 taken as UTC.
std::string FormatCaptureTime(std::int32_t seconds, std::int32_t microseconds);
