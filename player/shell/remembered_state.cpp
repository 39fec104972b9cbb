/*
 * Keeps the player's remembered state as a small text file of key=value lines, followed by a
 * section of event settings. Reading goes from file to text to state, and writing takes the same
 * way back, with ParseRememberedState and FormatRememberedState as the two halves that must agree
 * on keys and layout. Reading is lenient: an unknown key or a malformed value costs only its own
 * entry, and a file that cannot be read gives the defaults.
 */
#include "remembered_state.h"

#include "atomic_file.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>

namespace {

// LoadRememberedState ignores a larger file as a whole, which bounds the memory it takes.
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;
constexpr int kMaxCoordinate = 100000; // beyond any screen; keeps a damaged value harmless

constexpr std::string_view kCardFolder = "card_folder";
constexpr std::string_view kRecentFolder = "recent_folder";
constexpr std::string_view kVolume = "volume";
constexpr std::string_view kPlaySpeed = "play_speed";
constexpr std::string_view kWindowPosition = "window_position";

std::optional<int> ParseInt(std::string_view text, int minimum, int maximum) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number in range: "12x", an empty text, a leading space or a value
    // too large for int all give nothing. from_chars alone would accept "12x" as 12, hence the
    // test of the end.
    if (error != std::errc() || end != text.data() + text.size() || value < minimum ||
        value > maximum) {
        return std::nullopt;
    }
    return value;
}

std::optional<WindowPosition> ParsePosition(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    const auto x = ParseInt(text.substr(0, comma), -kMaxCoordinate, kMaxCoordinate);
    // Everything after the first comma must be one number, so "100,-20" is read as x 100 and y
    // -20, while "1,2,3" is refused.
    const auto y = ParseInt(text.substr(comma + 1), -kMaxCoordinate, kMaxCoordinate);
    if (!x || !y) {
        return std::nullopt;
    }
    return WindowPosition{*x, *y};
}

// For single values the last line wins, and for volume, speed and position a bad last line clears
// what an earlier one set. Recent folders collect in file order, which is newest first; repeats
// and those beyond the limit are dropped.
void ApplyLine(RememberedState& state, std::string_view key, std::string_view value) {
    if (key == kCardFolder && !value.empty()) {
        state.cardFolder = value;
    } else if (key == kRecentFolder && !value.empty() &&
               state.recentFolders.size() < RememberedState::kMaxRecentFolders &&
               std::find(state.recentFolders.begin(), state.recentFolders.end(), value) ==
                   state.recentFolders.end()) {
        state.recentFolders.emplace_back(value);
    } else if (key == kVolume) {
        state.volume = ParseInt(value, 0, RememberedState::kMaxVolume);
    } else if (key == kPlaySpeed) {
        state.playSpeed = ParseInt(value, RememberedState::kMinSpeed, RememberedState::kMaxSpeed);
    } else if (key == kWindowPosition) {
        state.windowPosition = ParsePosition(value);
    }
}

// A folder name with a line break cannot be written as one line; it is not remembered.
bool Storable(const std::string& folder) {
    return !folder.empty() && folder.find_first_of("\r\n") == std::string::npos;
}

void AppendLine(std::string& out, std::string_view key, std::string_view value) {
    out.append(key);
    out += '=';
    out.append(value);
    out += '\n';
}

} // namespace

void RememberedState::AddRecentFolder(const std::string& folder) {
    if (!Storable(folder)) {
        return;
    }
    // Erasing before inserting moves a known folder to the front instead of listing it twice:
    // adding B to A, B, C gives B, A, C. The list stays newest first, so the cut below drops the
    // oldest.
    std::erase(recentFolders, folder);
    recentFolders.insert(recentFolders.begin(), folder);
    if (recentFolders.size() > kMaxRecentFolders) {
        recentFolders.resize(kMaxRecentFolders);
    }
}

std::filesystem::path RememberedStatePath(const char* xdgConfigHome, const char* home) {
    std::filesystem::path base;
    // A relative or empty variable counts as unset, so the file never lands relative to the
    // working directory. With neither variable usable the path is empty, and callers have to check
    // for that.
    if (xdgConfigHome != nullptr && std::filesystem::path(xdgConfigHome).is_absolute()) {
        base = xdgConfigHome;
    } else if (home != nullptr && std::filesystem::path(home).is_absolute()) {
        base = std::filesystem::path(home) / ".config";
    } else {
        return {};
    }
    return base / "player" / "player.conf";
}

std::filesystem::path UserRememberedStatePath() {
    return RememberedStatePath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

RememberedState ParseRememberedState(std::string_view text) {
    RememberedState state;
    bool inEvents = false; // the lines after "[events]" up to the next section
    while (!text.empty()) {
        // Without a line break find gives npos, which min turns into the rest of the text, so an
        // unfinished last line is read too. The same clamp below keeps remove_prefix in bounds:
        // for "a=1" the end is 3 and 3 characters are removed, not 4.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        // Drops what remains of a CR LF line end, which would otherwise make the numbers
        // unreadable.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.starts_with('[')) {
            inEvents = line == events::kEventsSection;
            continue;
        }
        // Splits at the first '=' only, so a folder such as "/a=b" keeps its own sign in the
        // value.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        if (inEvents) {
            events::ApplyEventSetting(state.events, line.substr(0, equals),
                                      line.substr(equals + 1));
        } else {
            ApplyLine(state, line.substr(0, equals), line.substr(equals + 1));
        }
    }
    return state;
}

// Values that are not set get no line, so they are still unset after reading the text back.
std::string FormatRememberedState(const RememberedState& state) {
    std::string out;
    if (Storable(state.cardFolder)) {
        AppendLine(out, kCardFolder, state.cardFolder);
    }
    for (const std::string& folder : state.recentFolders) {
        // Checked again here because the list is a plain field that can be filled without
        // AddRecentFolder. A line break in a name would start a line of its own and could be read
        // as another key.
        if (Storable(folder)) {
            AppendLine(out, kRecentFolder, folder);
        }
    }
    if (state.volume) {
        AppendLine(out, kVolume, std::to_string(*state.volume));
    }
    if (state.playSpeed) {
        AppendLine(out, kPlaySpeed, std::to_string(*state.playSpeed));
    }
    if (state.windowPosition) {
        AppendLine(out, kWindowPosition,
                   std::to_string(state.windowPosition->x) + "," +
                       std::to_string(state.windowPosition->y));
    }
    // A section last: the lines above belong to no section.
    out += events::FormatEventSettings(state.events);
    return out;
}

RememberedState LoadRememberedState(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // A missing file, as on a first run, ends here and gives the defaults without a message. The
    // limit also makes the cast of the size below lossless.
    if (error || size > kMaxFileBytes) {
        return {};
    }
    std::ifstream file(path, std::ios::binary);
    std::string text;
    text.resize(static_cast<std::size_t>(size));
    // Fails when fewer bytes arrive than the size promised, as when the file shrank in between; a
    // partly read text is not parsed.
    if (!file.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        return {};
    }
    return ParseRememberedState(text);
}

bool SaveRememberedState(const std::filesystem::path& path, const RememberedState& state) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    // Directories that already exist are no error. The result is true only if they are in place
    // and ReplaceFile's result tests false, which counts as success here.
    return !error && !ReplaceFile(path, FormatRememberedState(state));
}
