// The commands that need FFmpeg or Qt Gui. They live in the program asdtool-media, which
// asdtool runs in its own place for them with the same arguments, so that every other
// command starts without loading those libraries. One line per command: its name, its
// summary for `asdtool --help`, and the function that adds it (commands.h).
#pragma once

#include <CLI/CLI.hpp>

#define ASDTOOL_MEDIA_COMMANDS(COMMAND)                                                            \
    COMMAND("export", "Export a stretch of a recording to AVI files", AddExportCommand)          \
    COMMAND("evidence", "Make an evidence bundle folder of recordings", AddEvidenceCommand)      \
    COMMAND("verify", "Check an evidence bundle against its manifest", AddVerifyCommand)        \
    COMMAND("keygen", "Make an Ed25519 key pair for signing evidence bundles", AddKeygenCommand) \
    COMMAND("report", "Write the incident report of a moment as PDF", AddReportCommand)         \
    COMMAND("clip", "Write both cameras as one MP4 that phones and browsers play", AddClipCommand)

// The file name of the media program.
inline constexpr char kMediaProgram[] = "asdtool-media";

// The media commands themselves (asdtool-media, and the tests in process).
void AddMediaCommands(CLI::App& app);

// In asdtool: each media command as a name and a summary whose action replaces this
// process with asdtool-media, given `argv` unchanged.
void AddMediaLaunchers(CLI::App& app, const char* const* argv);
