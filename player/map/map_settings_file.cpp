/*
 * Reads the user's settings file, limited in size, over the shipped settings. The text is applied
 * only after all checks have passed, so each early return gives back the shipped settings
 * unchanged.
 */
#include "map_settings_file.h"

#include <fstream>

namespace {

constexpr std::uintmax_t kMaxFileSize = 64 * 1024;

} // namespace

MapSettings LoadMapSettings(const std::filesystem::path& file, std::vector<std::string>& problems) {
    MapSettings settings = ShippedMapSettings();
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        return settings;
    }
    const std::string name = file.string();
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        problems.push_back(name + ": cannot be read (" + error.message() + ")");
        return settings;
    }
    if (size > kMaxFileSize) {
        problems.push_back(name + ": larger than 64 KiB, not read");
        return settings;
    }
    // Read at most one byte more than allowed: the file may have grown since.
    std::string text(kMaxFileSize + 1, '\0');
    std::ifstream in(file, std::ios::binary);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Reading a file shorter than the buffer sets the fail and end bits, which is the normal case
    // here; only bad() or a file that did not open is an error.
    if (in.bad() || !in.is_open()) {
        problems.push_back(name + ": cannot be read");
        return settings;
    }
    // Cuts the buffer to what was read: a 100-byte file leaves 100 of the 65537 characters.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxFileSize) {
        problems.push_back(name + ": larger than 64 KiB, not read");
        return settings;
    }
    for (const std::string& problem : ApplyMapSettings(text, settings)) {
        problems.push_back(name + ": " + problem);
    }
    return settings;
}
