// The asdtool command line, shared by the two programs and the tests that drive it in
// process.
#pragma once

#include "commands.h"

#include <functional>
#include <span>

// Parses the arguments with the subcommands `addCommands` adds, runs the one they name
// and returns the exit status.
int RunCommandLine(int argc, const char* const* argv,
                   const std::function<void(CLI::App& app)>& addCommands);

void AddCommands(CLI::App& app, std::span<const AddCommand> commands);

// Every command in this process, the media commands included (the tests).
int RunAsdtool(int argc, const char* const* argv);
