// The subcommands of asdtool; each registers itself on the application.
#pragma once

#include <CLI/CLI.hpp>

void AddInfoCommand(CLI::App& app);
