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
