// How long this process has existed, from the kernel's record of its start.
#pragma once

#include <optional>

// Milliseconds since this process started (the kernel counts its start in clock ticks,
// usually 10 ms); nothing when /proc cannot tell.
std::optional<double> ProcessAgeMs();
