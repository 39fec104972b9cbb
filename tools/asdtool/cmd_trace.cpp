// asdtool trace FILE...: runs the real playlist and engine over the files with a
// headless owner that prints every call as a JSON event.
#include "commands.h"
#include "exit_codes.h"
#include "trace_run.h"

#include <iostream>

namespace {

struct TraceArgs {
    std::vector<std::string> files;
    std::vector<std::string> script;
    // Zero means the option was not given, since --files itself accepts only positive numbers.
    int files_to_play = 0;
    // Stays without a value when --password is absent, which keeps "cancel the prompts" apart from
    // any text given as an answer.
    std::optional<std::string> password;
};

// Parses the whole script before starting the run, so one bad --at ends the command before any
// recording is played. Returns the exit status and leaves storing it to the callback.
int Trace(const TraceArgs& args) {
    TraceOptions options;
    for (const std::string& text : args.script) {
        std::string error;
        auto command = ParseScriptCommand(text, error);
        if (!command) {
            std::cerr << "asdtool trace: --at " << error << "\n";
            return kExitUsage;
        }
        options.script.push_back(*command);
    }
    options.files = args.files_to_play;
    options.password = args.password;
    std::string error;
    // The events go to standard output and the failure reason to standard error, so the JSON lines
    // stay unmixed. The options are moved from and must not be used after this call.
    if (!RunTrace(args.files, std::move(options), std::cout, error)) {
        std::cerr << "asdtool trace: " << error << "\n";
        return kExitUsage;
    }
    return kExitOk;
}

} // namespace

void AddTraceCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand(
        "trace", "Play recordings through the real engine and print every call as JSON lines");
    auto args = std::make_shared<TraceArgs>();
    cmd->add_option("FILE", args->files, "ASD recordings, played in this order")->required();
    cmd->add_option("--at", args->script,
                    "TRIGGER:COMMAND, repeatable; TRIGGER start, vN or idle; COMMAND BtnPlay, "
                    "BtnPause, BtnBackPlay, BtnNextFrame, BtnBackFrame, BtnStop, speed=K, seek=P");
    cmd->add_option("--files", args->files_to_play,
                    "End the run after this many files (default: the number of FILEs)")
        ->check(CLI::PositiveNumber);
    cmd->add_option("--password", args->password,
                    "Answer password prompts with this text (default: cancel them)");
    // Stores the status for main to return; the callback itself has no return value.
    cmd->callback([args] { g_exitStatus = Trace(*args); });
}
