// Reading and writing the recorder's settings file. Runs on the user-interface thread; the
// messages go through `UserPrompts`.
#pragma once

#include <filesystem>

#include "atomic_file.h"
#include "device_settings.h"
#include "user_prompts.h"

// Resets `settings` to the values a read starts from (ResetReadDefaults), then reads the file
// at `path` when it exists. When it does not, the folder holding it (the card's configs
// folder) is created so that the next write can make the file; if the card is not there the
// user is told "Could not find SD card" and the result is -1. Otherwise the result is 0 and
// the caller keeps `path` as the settings path.
int ReadSettings(const std::filesystem::path& path, DeviceSettings& settings, UserPrompts& prompts);

// Writes all thirteen values to `path`, replacing the old file whole. On failure the old file
// stays as it was, the user is told "Could not modify configuration file", the path and the
// system's error, and the result is -1.
int WriteSettings(const std::filesystem::path& path, const DeviceSettings& settings,
                  UserPrompts& prompts, const WriteFunction& write = ::write);
