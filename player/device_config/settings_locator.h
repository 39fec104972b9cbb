// Finding the settings file of the recorder's card: configs/basic_conf below the card's root.
// Runs on the user-interface thread; the messages and the folder browser go through
// `UserPrompts`.
#pragma once

#include <filesystem>

#include "drives.h"
#include "user_prompts.h"

// configs/basic_conf below `cardRoot`.
std::filesystem::path SettingsPathOnCard(const std::filesystem::path& cardRoot);

// Finds the card among the removable drives: none tells the user "Could not find SD card";
// exactly one is the card; with several the user picks a folder, and the removable drive that
// folder lies on is the card (else "Please select SD card directory"). Returns 0 with `path`
// set to the card's settings file, or -1 (the user was told why, or cancelled).
int FindSettingsFile(const DriveTable& drives, UserPrompts& prompts, std::filesystem::path& path);

// The whole search: a player started from the root of a removable drive uses that card
// without asking; otherwise FindSettingsFile. Returns 0 with `path` set, or -1.
int LocateSettingsFile(const DriveTable& drives, const std::filesystem::path& currentDirectory,
                       UserPrompts& prompts, std::filesystem::path& path);
