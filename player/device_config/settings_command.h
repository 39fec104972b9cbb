// The setup command of the main window: find the card's settings file, read it, let the user
// edit the values, write them back and, when the edit asks for it, delete the recorder's index
// of locked event recordings. UI thread only; the settings dialog is passed in, so the command
// runs without windows in tests and tools.
#pragma once

#include <filesystem>
#include <functional>

#include "device_settings.h"
#include "drives.h"
#include "user_prompts.h"

struct SettingsEdit {
    bool accepted = false;    // the user pressed OK
    bool deleteIndex = false; // the pre-recording time changed and the user agreed to unlock
};

// Edits `settings` in place; `indexExists` tells whether the card holds the recorder's index.
// The command keeps the edited values only when the result is accepted.
using SettingsEditor = std::function<SettingsEdit(DeviceSettings& settings, bool indexExists)>;

// The card's data folder for its settings file: <card>/data beside <card>/configs/basic_conf.
std::filesystem::path DataFolderOf(const std::filesystem::path& settingsPath);

// Runs the whole command. `settings` and `settingsPath` are the main window's values, kept
// between two edits: a read replaces them, an accepted edit changes them. Returns -1 when the
// card or its file could not be found or read (the user was told why, or cancelled), else 0.
// A failed write or delete is reported to the user; after a failed write the index stays.
int EditCardSettings(const DriveTable& drives, const std::filesystem::path& currentDirectory,
                     UserPrompts& prompts, DeviceSettings& settings,
                     std::filesystem::path& settingsPath, const SettingsEditor& edit);
