// The subcommands of asdtool; each registers itself on the application.
#pragma once

#include <CLI/CLI.hpp>

void AddInfoCommand(CLI::App& app);
void AddTraceCommand(CLI::App& app);
void AddExportCommand(CLI::App& app);
void AddListCommand(CLI::App& app);
void AddSettingsCommand(CLI::App& app);
void AddGpxCommand(CLI::App& app);
void AddClipCommand(CLI::App& app);
