// The files a bundle folder holds.
#pragma once

#include <filesystem>
#include <vector>

namespace evidence {

// The files the manifest covers: every entry below `bundle` but the manifest, its
// signature, the public key and custody.log, relative to `bundle`, sorted. Links are
// listed as they are, never followed.
std::vector<std::filesystem::path> ContentFiles(const std::filesystem::path& bundle);

} // namespace evidence
