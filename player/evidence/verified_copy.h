// A file copied bit for bit, flushed to its device, and read back and compared.
#pragma once

#include "sha256.h"

#include <filesystem>
#include <optional>
#include <string>

namespace evidence {

// Copies `from` to the new file `to` (refused when it exists). The digest of the
// bytes copied, or nothing and why in `error`; a copy that failed is removed.
std::optional<FileDigest> CopyVerified(const std::filesystem::path& from,
                                       const std::filesystem::path& to, std::string& error);

} // namespace evidence
