// Rewrites fields of a finished AVI file's stream headers ("strh") in place, for the
// values the muxer writes differently: the video handler code and suggested buffer
// size, the audio handler, scale, rate and sample size, and a zero quality field.
#pragma once

#include <cstdint>
#include <string>
#include <system_error>

// The system's error when the file cannot be read or written, an I/O error when its
// header list is not a well-formed AVI header (the file is then left as it was);
// empty when patched.
std::error_code PatchStreamHeaders(const std::string& path, std::uint32_t videoBufferSize);
