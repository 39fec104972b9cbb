// Capture times of frames as calendar text (UTC, as the overlay shows them), cut to
// milliseconds: the names of snapshots and exports, and the times asdtool prints.
// Microseconds outside 0..999999 count as the nearest end of that range. No Qt.
#pragma once

#include <cstdint>
#include <string>

// "2026-03-14 08-30-08.133": the name of a file taken from the frame.
std::string CaptureStamp(std::int32_t seconds, std::int32_t microseconds);

// "2026-03-14 08:30:08.133".
std::string CaptureTimeText(std::int32_t seconds, std::int32_t microseconds);

// The same of microseconds since 1970 (the recording walk's capture times).
std::string CaptureMicrosText(std::int64_t micros);

// ISO 8601 with microseconds, "2026-01-01T08:00:00.250000Z": metadata timestamps.
std::string IsoCaptureTime(std::int64_t micros);
