/*
 * Runs each table entry's add function, then looks the new subcommand up by name to give it the
 * table's summary.
 */
#include "media_commands.h"

#include "commands.h"

void AddMediaCommands(CLI::App& app) {
#define ADD_MEDIA_COMMAND(name, summary, add)                                                      \
    add(app);                                                                                      \
    app.get_subcommand(name)->description(summary);
    ASDTOOL_MEDIA_COMMANDS(ADD_MEDIA_COMMAND)
#undef ADD_MEDIA_COMMAND
}
