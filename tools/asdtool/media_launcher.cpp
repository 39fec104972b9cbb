// asdtool's side of the media commands: finds asdtool-media and runs it in place of
// this process. It is looked for only beside this executable and in the installed
// libexec folder, never on PATH, so nothing in the environment chooses what runs.
#include "exit_codes.h"
#include "media_commands.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Replaces this process with asdtool-media; returns only when it could not be started.
int RunMediaProgram(const char* command, const char* const* argv) {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        std::cerr << "asdtool: cannot find this program's folder: " << error.message() << "\n";
        return kExitBadInput;
    }
    const fs::path folder = self.parent_path();
    const fs::path candidates[] = {
        folder / kMediaProgram,
        (folder / ASDTOOL_LIBEXEC_FROM_BIN / kMediaProgram).lexically_normal(),
    };
    // The failure that says most: one other than "no such file" when there is one.
    int reason = ENOENT;
    std::cout.flush();
    for (const fs::path& program : candidates) {
        ::execv(program.c_str(), const_cast<char* const*>(argv));
        if (errno != ENOENT) {
            reason = errno;
        }
    }
    std::cerr << "asdtool " << command << ": cannot run " << candidates[0].string() << " or "
              << candidates[1].string() << ": " << std::strerror(reason) << "\n";
    return kExitBadInput;
}

} // namespace

void AddMediaLaunchers(CLI::App& app, const char* const* argv) {
#define ADD_MEDIA_LAUNCHER(name, summary, add)                                                     \
    {                                                                                              \
        CLI::App* cmd = app.add_subcommand(name, summary);                                         \
        cmd->prefix_command();                                                                     \
        cmd->set_help_flag();                                                                      \
        cmd->callback([argv] { g_exitStatus = RunMediaProgram(name, argv); });                     \
    }
    ASDTOOL_MEDIA_COMMANDS(ADD_MEDIA_LAUNCHER)
#undef ADD_MEDIA_LAUNCHER
}
