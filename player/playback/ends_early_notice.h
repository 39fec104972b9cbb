// The notice for a recording that ends early (cut by a power loss while recording).
#pragma once

#include <cstdint>
#include <string>

// "Recording ends early at MM:SS.T: the rest of the file is damaged", where the time
// is how far into the recording its last frame lies (tenths cut off, never rounded up
// past the end).
std::string EndsEarlyNotice(std::int64_t milliseconds);
