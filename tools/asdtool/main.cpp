// asdtool: the player's core on the command line.
#include "commands.h"
#include "exit_codes.h"

int main(int argc, char** argv) {
    CLI::App app{"asdtool: inspect, trace, export and list vehicle recorder recordings"};
    app.require_subcommand(1);
    AddInfoCommand(app);
    AddTraceCommand(app);
    AddExportCommand(app);
    AddListCommand(app);
    AddSettingsCommand(app);
    AddGpxCommand(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : kExitUsage;
    }
    return g_exitStatus;
}
