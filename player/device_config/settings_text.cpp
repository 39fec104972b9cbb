/*
 * Turns the device settings into lines of text and back, driven by the table kSettingsFields,
 * whose entries point at either a text member or an int member of DeviceSettings. FormatSettings
 * and ParseSettings walk that table in the same order, so a line's place decides its field.
 * FileValue adds a number's fileOffset on the way out, and HeldValue takes it off again for both
 * ParseSettings and SetFileValue.
 */
#include "settings_text.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <optional>

namespace {

// The file holds member + offset; the member must stay an int.
std::optional<int> HeldValue(long long fileValue, const SettingsField& field) {
    // Worked in long long so the subtraction cannot wrap; with an offset of 3, a file value of 5
    // is held as 2.
    const long long held = fileValue - field.fileOffset;
    if (held < INT_MIN || held > INT_MAX) {
        return std::nullopt;
    }
    return static_cast<int>(held);
}

// A decimal integer at the start of `text` after leading white space, as "%d" reads it.
std::optional<long long> LeadingInteger(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it, so an old ERANGE would reject a good
    // number.
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    // Text after the digits is ignored, so "12abc" gives 12; no digits at all leaves end at begin.
    if (end == begin || errno == ERANGE || value < INT_MIN || value > INT_MAX) {
        return std::nullopt;
    }
    return value;
}

std::string TextValue(const std::string& line, std::size_t colon) {
    // With nothing after the colon, substr would start past the end and throw.
    if (colon + 2 > line.size()) {
        return {};
    }
    std::string value = line.substr(colon + 2);
    if (!value.empty() && value.back() == '\n') {
        value.pop_back();
        if (!value.empty() && value.back() == '\r') {
            value.pop_back();
        }
    }
    return value;
}

// The next line as a fixed-size line buffer takes it: up to and including its line feed, at
// most kSettingsLineMax characters, and as text only up to a NUL byte within it.
std::optional<std::string> NextLine(std::string_view& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    // A line of 300 characters comes out as 254 and then 46, and the second piece is taken for the
    // next field.
    std::size_t length = std::min(text.size(), kSettingsLineMax);
    const std::size_t feed = text.substr(0, length).find('\n');
    if (feed != std::string_view::npos) {
        length = feed + 1;
    }
    std::string_view line = text.substr(0, length);
    text.remove_prefix(length);
    return std::string(line.substr(0, line.find('\0')));
}

} // namespace

std::string FormatSettings(const DeviceSettings& settings) {
    std::string text;
    for (const SettingsField& field : kSettingsFields) {
        text += field.key;
        text += " : ";
        text += FileValue(settings, field);
        text += '\n';
    }
    return text;
}

void ParseSettings(std::string_view text, DeviceSettings& settings) {
    for (const SettingsField& field : kSettingsFields) {
        // Each field uses up one line even if its number is refused, which keeps the later lines
        // in step.
        const std::optional<std::string> line = NextLine(text);
        if (!line) {
            return;
        }
        const std::size_t colon = line->find(':');
        if (colon == std::string::npos) {
            return;
        }
        if (field.text) {
            settings.*field.text = TextValue(*line, colon);
        } else if (const auto value = LeadingInteger(line->substr(colon + 1))) {
            if (const auto held = HeldValue(*value, field)) {
                settings.*field.number = *held;
            }
        }
    }
}

std::string FileValue(const DeviceSettings& settings, const SettingsField& field) {
    if (field.text) {
        return settings.*field.text;
    }
    // Widened before adding, so a value near INT_MAX does not overflow int.
    return std::to_string(static_cast<long long>(settings.*field.number) + field.fileOffset);
}

bool SetFileValue(DeviceSettings& settings, const SettingsField& field, std::string_view value) {
    if (field.text) {
        // The length is given because the set itself holds a NUL; a line break let through would
        // shift the fields after this one.
        if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
            return false;
        }
        settings.*field.text = std::string(value);
        return true;
    }
    int number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // from_chars skips no white space and stops at the first character that does not fit, so "12 "
    // is refused by the end check.
    if (value.empty() || error != std::errc() || end != value.data() + value.size()) {
        return false;
    }
    const auto held = HeldValue(number, field);
    if (!held) {
        return false;
    }
    settings.*field.number = *held;
    return true;
}
