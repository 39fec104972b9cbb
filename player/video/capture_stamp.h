// The text that names files after a frame's capture time: snapshots and exports. No Qt.
#pragma once

#include <cstdint>
#include <string>

// "2026-03-14 08-30-08.133" for a frame captured at `seconds` (UTC, as the overlay shows
// it) and `microseconds`, cut to milliseconds. Microseconds outside 0..999999 count as
// the nearest end of that range.
std::string CaptureStamp(std::int32_t seconds, std::int32_t microseconds);
