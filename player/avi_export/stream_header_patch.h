// Rewrites fields of a finished AVI file's stream headers ("strh") in place, for the
// values the muxer writes differently: the video handler code and suggested buffer
// size, the audio handler, scale, rate and sample size, and a zero quality field.
#pragma once

#include <cstdint>
#include <string>

// False when the file cannot be opened or its header list is not a well-formed
// AVI header; the file is then left as it was.
bool PatchStreamHeaders(const std::string& path, std::uint32_t videoBufferSize);
