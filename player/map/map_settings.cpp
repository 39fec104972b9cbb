/*
 * Parses "name = value" lines and checks the form of each value before it reaches the settings.
 * ApplyMapSettings splits the text and passes each trimmed pair to Apply, which finds the field,
 * stores a valid value or returns a problem text. A bad line does not stop the ones after it, and
 * a later valid line for the same setting replaces the earlier one. The shipped settings pass
 * through the same parser, so both sources obey the same rules.
 */
#include "map_settings.h"

#include "map_resources.h"

#include <algorithm>
#include <charconv>
#include <functional>

namespace {

// Apply's problem texts spell out these lengths (86, 32 and 300), so a change here needs one
// there.
constexpr std::size_t kGoogleKeyLength = 86;
constexpr std::size_t kNaverKeyLength = 32;
constexpr std::size_t kMaxTextLength = 300;
constexpr std::string_view kGoogleKeyPrefix = "google_key_";

std::string_view Trim(std::string_view text) {
    // The carriage return is in the set so that files with Windows line ends parse the same.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    // For " a b " first is 1 and last is 3, so three characters remain: "a b".
    return text.substr(first, last - first + 1);
}

bool AllOf(std::string_view text, const std::function<bool(char)>& allowed) {
    // True for an empty text, so the callers test the length or emptiness themselves.
    return std::all_of(text.begin(), text.end(), allowed);
}

bool IsAsciiAlnum(char c) {
    // Explicit ranges do not depend on the locale and reject bytes above 0x7f.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsGoogleKey(std::string_view value) {
    return value.size() == kGoogleKeyLength &&
           AllOf(value, [](char c) { return IsAsciiAlnum(c) || c == '-' || c == '_'; });
}

bool IsNaverKey(std::string_view value) {
    return value.size() == kNaverKeyLength &&
           AllOf(value, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool StartsWithScheme(std::string_view value) {
    return value.starts_with("http://") || value.starts_with("https://");
}

// A script host goes into a page's script address: a scheme, a host name and a port.
bool IsHost(std::string_view value) {
    if (!StartsWithScheme(value) || value.size() > kMaxTextLength) {
        return false;
    }
    const std::string_view host = value.substr(value.find("//") + 2);
    return !host.empty() &&
           AllOf(host, [](char c) { return IsAsciiAlnum(c) || c == '.' || c == '-' || c == ':'; });
}

// An address without spaces, quotes, angle brackets or backslashes.
bool IsAddress(std::string_view value) {
    return StartsWithScheme(value) && value.size() <= kMaxTextLength && AllOf(value, [](char c) {
               // The two bounds leave printable ASCII only, whether char is signed or not.
               return c > ' ' && c < 0x7f && c != '"' && c != '\'' && c != '<' && c != '>' &&
                      c != '\\' && c != '`';
           });
}

bool IsTileUrl(std::string_view value) {
    // The three placeholders may come in any order; IsAddress lets the braces through.
    return IsAddress(value) && value.find("{x}") != std::string_view::npos &&
           value.find("{y}") != std::string_view::npos &&
           value.find("{z}") != std::string_view::npos;
}

bool IsText(std::string_view value) {
    // The cast lets bytes above 0x7f, as in UTF-8 text, pass where char is signed. Control
    // characters, the tab included, are refused.
    return !value.empty() && value.size() <= kMaxTextLength &&
           AllOf(value, [](char c) { return static_cast<unsigned char>(c) >= ' ' && c != 0x7f; });
}

// The index N of "google_key_N", or -1.
int GoogleKeyIndex(std::string_view name) {
    if (!name.starts_with(kGoogleKeyPrefix)) {
        return -1;
    }
    const std::string_view digits = name.substr(kGoogleKeyPrefix.size());
    int index = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // The end test refuses trailing characters such as "3x", and the size test refuses "007". "12"
    // is the highest index accepted; "13" fails the range test.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.size() > 2 ||
        index < 0 || index >= static_cast<int>(kGoogleKeyCount)) {
        return -1;
    }
    return index;
}

// Sets one setting; the problem text when the name or the value's form is wrong.
std::string Apply(std::string_view name, std::string_view value, MapSettings& settings) {
    // Stores the value only when the caller's check passed, so a refused one leaves the field as
    // it was. The message is built from the name and the expected form, which keeps keys out of
    // it.
    const auto set = [&](std::string& field, bool valid, const char* form) -> std::string {
        if (!valid) {
            return std::string(name) + " is not " + form;
        }
        field = value;
        return {};
    };
    if (name == "map_service") {
        if (value == "osm") {
            settings.service = MapService::Osm;
        } else if (value == "google") {
            settings.service = MapService::Google;
        } else if (value == "naver") {
            settings.service = MapService::Naver;
        } else {
            return "map_service is not osm, google or naver";
        }
        return {};
    }
    // An index out of range, as in "google_key_13", gives -1 and ends below as an unknown setting.
    if (const int index = GoogleKeyIndex(name); index >= 0) {
        return set(settings.googleKeys[static_cast<std::size_t>(index)], IsGoogleKey(value),
                   "86 URL-safe Base64 characters");
    }
    if (name == "google_host") {
        return set(settings.googleHost, IsHost(value), "an http or https host address");
    }
    if (name == "naver_host") {
        return set(settings.naverHost, IsHost(value), "an http or https host address");
    }
    if (name == "naver_key") {
        return set(settings.naverKey, IsNaverKey(value), "32 lower-case hexadecimal digits");
    }
    if (name == "osm_tile_url") {
        return set(settings.osmTileUrl, IsTileUrl(value),
                   "an http or https address with {z}, {x} and {y}");
    }
    if (name == "osm_attribution") {
        return set(settings.osmAttribution, IsText(value), "a line of up to 300 characters");
    }
    if (name == "osm_attribution_url") {
        return set(settings.osmAttributionUrl, IsAddress(value), "an http or https address");
    }
    // The name comes from the file and may be very long, so it is cut to 40 characters.
    return "unknown setting " + std::string(name.substr(0, 40));
}

} // namespace

std::vector<std::string> ApplyMapSettings(std::string_view text, MapSettings& settings) {
    std::vector<std::string> problems;
    int number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        // Without a further line break the rest was the last line; emptying the text ends the
        // loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Counted before blank lines and comments are skipped, so the number matches the line in
        // the file.
        ++number;
        // A '#' counts only at the start of a line; after a value it is part of the value.
        if (line.empty() || line.front() == '#') {
            continue;
        }
        // Splits at the first '=', so a value such as an address with "?a=b" may contain more of
        // them.
        const auto equals = line.find('=');
        const std::string problem =
            equals == std::string_view::npos
                ? std::string("not a \"name = value\" line")
                : Apply(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)), settings);
        if (!problem.empty()) {
            problems.push_back("line " + std::to_string(number) + ": " + problem);
        }
    }
    return problems;
}

MapSettings ShippedMapSettings() {
    MapSettings settings;
    const MapResource* shipped = FindMapResource("CONF", kShippedSettingsId);
    // Without the resource the defaults remain: the OpenStreetMap service and empty texts.
    if (shipped != nullptr) {
        ApplyMapSettings(
            {reinterpret_cast<const char*>(shipped->bytes.data()), shipped->bytes.size()},
            settings);
    }
    return settings;
}
