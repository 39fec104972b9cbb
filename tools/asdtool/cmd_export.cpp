// asdtool export [OPTIONS] FILE: a stretch of one recording to AVI files, through
// the engine's export mode and the player's AVI writers.
#include "commands.h"
#include "console_prompts.h"
#include "exit_codes.h"
#include "export_run.h"
#include "gui_application.h"
#include "progress_bar.h"
#include "stop_on_signals.h"

#include <iostream>
#include <memory>
#include <unistd.h>

namespace {

// Exports a stretch of one recording to AVI files and reports how it went. AddExportCommand binds
// the options to a shared ExportArgs, CheckArgs refuses combinations the parser can't judge, and
// Export copies the rest into ExportOptions for RunExport, which fills an ExportResult. Files
// written, failures and a signal are reported separately, since a run can have all three. Success
// means that every file asked for was written and nothing failed.
struct ExportArgs {
    std::string file;
    std::string out;
    bool front = false, rear = false, frontAudio = false, rearAudio = false, gpx = false;
    int seconds = 10;
    int from = 0;
    std::string password;
};

// The usage errors of the options; empty when they are fine.
std::string CheckArgs(const ExportArgs& args) {
    if (!args.front && !args.rear) {
        return "choose at least one camera: --front, --rear or both";
    }
    // Sound goes into its camera's own file, so it can't be asked for without that camera.
    if ((args.frontAudio && !args.front) || (args.rearAudio && !args.rear)) {
        return "--front-audio needs --front and --rear-audio needs --rear";
    }
    // Both tests are needed: 25 is within the limits but leaves a remainder of 5, while 70 divides
    // evenly but is too long.
    if (args.seconds < 10 || args.seconds > 60 || args.seconds % 10 != 0) {
        return "--seconds must be 10, 20, 30, 40, 50 or 60";
    }
    if (args.from < 0) {
        return "--from must be 0 or more";
    }
    // One byte of the array is kept for the closing zero. The length counts bytes, so a path with
    // letters outside ASCII reaches the limit with fewer characters. Without this check the copy
    // in Export would cut the path short and name another folder.
    if (args.out.size() > sizeof(AviExportRequest::outputDirectory) - 1) {
        return "the --out folder's path is longer than 254 characters";
    }
    return {};
}

// Returns kExitUsage for refused options, before anything is set up, and kExitBadInput when the
// export fails or stays incomplete.
int Export(const ExportArgs& args) {
    if (const std::string problem = CheckArgs(args); !problem.empty()) {
        std::cerr << "asdtool export: " << problem << "\n";
        return kExitUsage;
    }
    // Fonts for the text burned into the frames.
    const auto app = OffscreenApplication();
    SetUpEncoder();

    ExportOptions options;
    options.file = args.file;
    // copy() adds no closing zero and here writes at most one byte less than the array holds.
    // CheckArgs has already refused a path it would have to cut.
    args.out.copy(options.request.outputDirectory, sizeof options.request.outputDirectory - 1);
    options.request.frontVideo = args.front;
    options.request.frontSound = args.frontAudio;
    options.request.rearVideo = args.rear;
    options.request.rearSound = args.rearAudio;
    options.request.duration = args.seconds;
    options.from = args.from;
    options.gpx = args.gpx;
    options.password = args.password;

    const bool terminal = isatty(STDERR_FILENO) == 1;
    // done counts recording seconds: 15 of 60 draws a quarter of the bar and "15/60 s". The cast
    // is needed because whole-number division would give 0 until the end. args is captured by
    // reference, so the callback must not outlive this call.
    const auto progress = [&](int done) {
        if (terminal) {
            DrawProgressBar(static_cast<double>(done) / args.seconds,
                            std::to_string(done) + "/" + std::to_string(args.seconds) + " s");
        }
    };
    ConsolePrompts prompts("export");
    ExportResult result;
    const bool exported = RunExport(options, prompts, progress, result);
    // Ends the progress line, so the messages and paths that follow don't run on from it.
    if (terminal && result.seconds > 0) {
        std::cerr << "\n";
    }
    if (!exported) {
        std::cerr << "asdtool export: " << args.file << ": " << result.error << "\n";
        // Called without a test for a signal, so it also gets 0 when the export failed for another
        // reason.
        EndAsSignalled(result.signal);
        return kExitBadInput;
    }
    // Printed before the failures and the interruption are dealt with, so the files that exist are
    // named in those cases too.
    for (const std::string& file : result.files) {
        std::cout << file << "\n";
    }
    for (const ExportFailure& failure : result.failures) {
        std::cerr << "asdtool export: " << DescribeFailure(failure) << "\n";
    }
    // Reached when the export was cut short but RunExport still returned true. Unlike a clip, the
    // shortened files stay, and they have been listed above.
    if (result.signal != 0) {
        std::cerr << "asdtool export: interrupted after " << result.seconds
                  << " s; the files keep what was written\n";
        EndAsSignalled(result.signal);
    }
    // The flags add up as 0 or 1: both cameras with --gpx want 2 * 2 = 4 files, one camera without
    // it wants 1. A missing file makes the run fail even when no failure was recorded for it.
    const std::size_t wanted = (args.front + args.rear) * (args.gpx ? 2u : 1u);
    return result.files.size() == wanted && result.failures.empty() ? kExitOk : kExitBadInput;
}

} // namespace

void AddExportCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand("export"); // its summary: media_commands.h
    cmd->footer("Writes \"<date> <time>_front.avi\" and \"<date> <time>_rear.avi\" (MPEG-4 video, "
                "PCM sound) named after the front camera's frame at the start, and prints "
                "their names");
    // Shared, because the options and the callback use it after this function has returned.
    auto args = std::make_shared<ExportArgs>();
    cmd->add_option("FILE", args->file, "ASD recording")->required();
    cmd->add_option("--out", args->out, "folder for the AVI files (created when missing)")
        ->required();
    cmd->add_flag("--front", args->front, "export the front camera");
    cmd->add_flag("--rear", args->rear, "export the rear camera");
    cmd->add_flag("--front-audio", args->frontAudio, "include the sound in the front file");
    cmd->add_flag("--rear-audio", args->rearAudio, "include the sound in the rear file");
    cmd->add_option("--seconds", args->seconds,
                    "recording seconds to export: 10, 20, 30, 40, 50 or 60 (default 10)");
    cmd->add_option("--from", args->from, "start at this slider position (default 0)");
    cmd->add_flag("--gpx", args->gpx, "also write the GPS track of the stretch beside each AVI");
    cmd->add_option("--password", args->password, "the password of a protected recording");
    cmd->callback([args] { g_exitStatus = Export(*args); });
}
