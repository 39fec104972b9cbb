/*
 * Splits mountinfo text into lines and each line into blank-separated fields, of which the device
 * numbers and the mount point are kept. A line that ParseLine refuses is skipped and the rest are
 * still read, so one odd line does not cost the whole table.
 */
#include "mount_info.h"

#include <charconv>
#include <optional>
#include <sstream>

namespace {

bool IsOctal(char c) {
    return c >= '0' && c <= '7';
}

// The kernel writes a blank, tab, line feed and backslash in a path as \ and three octal digits.
std::string Unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // All three digits must be present, otherwise the backslash is copied as it stands. For
        // \040 the sum is 0, 4 << 3 and 0, which is 32, a blank.
        if (text[i] == '\\' && i + 3 < text.size() && IsOctal(text[i + 1]) &&
            IsOctal(text[i + 2]) && IsOctal(text[i + 3])) {
            out += static_cast<char>(((text[i + 1] - '0') << 6) | ((text[i + 2] - '0') << 3) |
                                     (text[i + 3] - '0'));
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::optional<unsigned> Number(std::string_view text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be digits: "8" is accepted, while "8x", an empty text and a value too
    // large for unsigned are refused.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// "id parent major:minor root mount-point options ..."
std::optional<MountInfoEntry> ParseLine(const std::string& line) {
    std::istringstream fields(line);
    std::string id, parent, device, root, mountPoint;
    if (!(fields >> id >> parent >> device >> root >> mountPoint)) {
        return std::nullopt;
    }
    const std::size_t colon = device.find(':');
    if (colon == std::string::npos) {
        return std::nullopt;
    }
    const auto major = Number(std::string_view(device).substr(0, colon));
    const auto minor = Number(std::string_view(device).substr(colon + 1));
    if (!major || !minor || mountPoint.empty() || mountPoint.front() != '/') {
        return std::nullopt;
    }
    // Unescaping comes after the split into fields; done earlier, a blank in the path would cut it
    // in two.
    return MountInfoEntry{*major, *minor, Unescape(mountPoint)};
}

} // namespace

std::vector<MountInfoEntry> ParseMountInfo(std::string_view text) {
    std::vector<MountInfoEntry> entries;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        if (auto entry = ParseLine(line)) {
            entries.push_back(std::move(*entry));
        }
    }
    return entries;
}
