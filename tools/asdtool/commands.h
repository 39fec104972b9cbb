// The subcommands of asdtool; each registers itself, its options and its action on
// the application.
#pragma once

#include <CLI/CLI.hpp>

using AddCommand = void (*)(CLI::App& app);

void AddInfoCommand(CLI::App& app);
void AddTraceCommand(CLI::App& app);
void AddListCommand(CLI::App& app);
void AddSettingsCommand(CLI::App& app);
void AddGpxCommand(CLI::App& app);
void AddEventsCommand(CLI::App& app);

// Commands of the media program (media_commands.h).
void AddExportCommand(CLI::App& app);
void AddEvidenceCommand(CLI::App& app);
void AddVerifyCommand(CLI::App& app);
void AddKeygenCommand(CLI::App& app);
void AddReportCommand(CLI::App& app);
void AddClipCommand(CLI::App& app);

// The commands asdtool runs itself: they need neither FFmpeg nor Qt.
inline constexpr AddCommand kLightCommands[] = {
    AddInfoCommand, AddTraceCommand, AddListCommand,
    AddSettingsCommand, AddGpxCommand, AddEventsCommand,
};
