// Capture times of video frames as UTC calendar text.
#pragma once

#include <cstdint>
#include <string>

// "%04d-%02d-%02d %02d:%02d:%02d.%03d" of seconds since 1970 taken as UTC.
std::string FormatCaptureTime(std::int32_t seconds, std::int32_t microseconds);

// The same for microseconds since 1970 (the walk's capture times).
std::string FormatCaptureMicros(std::int64_t micros);

// ISO 8601 with microseconds, "2026-01-01T08:00:00.250000Z": metadata timestamps.
std::string IsoCaptureTime(std::int64_t micros);
