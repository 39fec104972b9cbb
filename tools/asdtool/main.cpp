// asdtool: the player's core on the command line.
#include "asdtool_app.h"

int main(int argc, char** argv) {
    return RunAsdtool(argc, argv);
}
