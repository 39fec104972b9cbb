// The subcommands of asdtool over the card's files: the recording listing, the settings file
// and the GPS track of recordings.
#pragma once

#include <CLI/CLI.hpp>

void AddListCommand(CLI::App& app);
void AddSettingsCommand(CLI::App& app);
void AddGpxCommand(CLI::App& app);
