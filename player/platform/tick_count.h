// The system's millisecond tick count.
#pragma once

#include <cstdint>

// Milliseconds of a monotonic clock; wraps at 2^32 like a 32-bit tick count.
std::uint32_t MonotonicTickCount();
