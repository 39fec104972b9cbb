// Writing generated files whole, and stamping their modification times.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace asdgen {

// Writes bytes to path through a temporary file in the same folder and a rename, so a
// failed write leaves no half-written file. False on failure.
bool WriteFileWhole(const std::string& path, std::span<const std::uint8_t> bytes);

// Sets the file's access and modification times to the given seconds since 1970 (UTC).
bool SetModificationTime(const std::string& path, std::int64_t seconds);

} // namespace asdgen
