// asdtool: the player's core on the command line. The media commands run in
// asdtool-media (media_commands.h).
#include "asdtool_app.h"
#include "media_commands.h"

int main(int argc, char** argv) {
    return RunCommandLine(argc, argv, [argv](CLI::App& app) {
        AddCommands(app, kLightCommands);
        AddMediaLaunchers(app, argv);
    });
}
