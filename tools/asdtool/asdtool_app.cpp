#include "asdtool_app.h"

#include "checked_output.h"
#include "commands.h"
#include "exit_codes.h"

#include <iostream>

namespace {

// Every option takes exactly one value, so a repeatable option does not swallow the
// FILEs after it and options and FILEs mix in any order.
void OneValuePerOption(CLI::App& app) {
    for (CLI::App* command : app.get_subcommands([](CLI::App*) { return true; })) {
        for (CLI::Option* option : command->get_options()) {
            if (!option->get_positional()) {
                option->allow_extra_args(false);
            }
        }
    }
}

} // namespace

void AddCommands(CLI::App& app, std::span<const AddCommand> commands) {
    for (const AddCommand add : commands) {
        add(app);
    }
}

int RunCommandLine(int argc, const char* const* argv,
                   const std::function<void(CLI::App& app)>& addCommands) {
    CLI::App app{"asdtool: inspect, trace, export, clip and list vehicle recorder recordings "
                 "and their events"};
    app.require_subcommand(1);
    addCommands(app);
    OneValuePerOption(app);
    g_exitStatus = kExitOk;
    CheckedOutput output;
    int status = kExitOk;
    try {
        app.parse(argc, argv);
        status = g_exitStatus;
    } catch (const CLI::ParseError& e) {
        status = app.exit(e) == 0 ? kExitOk : kExitUsage;
    }
    // A write to standard output that failed is never a success.
    if (!output.Flush()) {
        std::cerr << "asdtool: standard output: " << output.FirstError() << "\n";
        if (status == kExitOk) {
            status = kExitBadInput;
        }
    }
    return status;
}
