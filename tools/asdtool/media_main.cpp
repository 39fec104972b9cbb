// asdtool-media: the asdtool commands that need FFmpeg or Qt Gui. asdtool runs it with
// its own arguments, so it parses the same command line.
#include "asdtool_app.h"
#include "media_commands.h"

int main(int argc, char** argv) {
    return RunCommandLine(argc, argv, AddMediaCommands);
}
