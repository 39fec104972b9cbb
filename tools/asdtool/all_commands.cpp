// Every command of both programs in one process, for the tests.
#include "asdtool_app.h"
#include "media_commands.h"

int RunAsdtool(int argc, const char* const* argv) {
    return RunCommandLine(argc, argv, [](CLI::App& app) {
        AddCommands(app, kLightCommands);
        AddMediaCommands(app);
    });
}
