// What the player remembers between runs: the last card folder, the recent folders,
// the volume, the play speed and the window position, and the event thresholds the user
// chose (the `[events]` section, see event_thresholds.h). A per-user file of
// "key=value" lines under the user's configuration folder, never on the card. No Qt.
#pragma once

#include "event_thresholds.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct WindowPosition {
    int x = 0;
    int y = 0;
    bool operator==(const WindowPosition&) const = default;
};

struct RememberedState {
    static constexpr std::size_t kMaxRecentFolders = 8;
    static constexpr int kMinSpeed = -3;
    static constexpr int kMaxSpeed = 3;
    static constexpr int kMaxVolume = 100;

    std::string cardFolder;
    std::vector<std::string> recentFolders; // newest first
    std::optional<int> volume;              // 0..100
    std::optional<int> playSpeed;           // the speed control's value, -3..3
    std::optional<WindowPosition> windowPosition;
    events::EventSettings events;

    // Puts `folder` first in the recent folders, once, keeping at most kMaxRecentFolders.
    void AddRecentFolder(const std::string& folder);
    bool operator==(const RememberedState&) const = default;
};

// "$XDG_CONFIG_HOME/player/player.conf", or "$HOME/.config/player/player.conf" when
// XDG_CONFIG_HOME is unset, empty or relative; empty when neither gives an absolute folder.
std::filesystem::path RememberedStatePath(const char* xdgConfigHome, const char* home);
// RememberedStatePath of this process's XDG_CONFIG_HOME and HOME.
std::filesystem::path UserRememberedStatePath();

// Reads the lines it knows; unknown keys, values out of range and malformed lines are
// left out, so a damaged file costs only what it damaged.
RememberedState ParseRememberedState(std::string_view text);
std::string FormatRememberedState(const RememberedState& state);

// A missing, unreadable or oversized file reads as nothing remembered.
RememberedState LoadRememberedState(const std::filesystem::path& path);
// Creates the folder and replaces the file whole; false when it could not.
bool SaveRememberedState(const std::filesystem::path& path, const RememberedState& state);
