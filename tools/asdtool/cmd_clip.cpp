// asdtool clip FILE... --out OUT.mp4: both cameras (or one) of consecutive recordings as
// one H.264/AAC MP4 with the time, speed, position and peak G burned in.
#include "atomic_file.h"
#include "clip_job.h"
#include "commands.h"
#include "exit_codes.h"
#include "gpx_track.h"
#include "encoder_setup.h"
#include "gui_application.h"
#include "progress_bar.h"
#include "stop_on_signals.h"

#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <unistd.h>

namespace {

// Turns the options of the clip subcommand into one rendering run and an exit status.
// AddClipCommand binds the options to a shared ClipArgs; once they are parsed, its callback hands
// them to Clip, which has BuildRange check the time options, fills a ClipRequest and a
// ClipControl, and calls RunClip while signals are caught. Paths of finished files go to standard
// output, problems and notes to standard error, so the output can be piped on. The GPX track comes
// last, from the GPS records in the same ClipResult, and only after a whole clip.
struct ClipArgs {
    std::vector<std::string> files;
    std::string out;
    ClipLayout layout = ClipLayout::SideBySide;
    PipCorner corner = PipCorner::TopRight;
    bool unmirrored = false;
    std::string from, to, around;
    // Below 0 counts as not given. BuildRange tests for >= 0, so a typed 0 still counts as given
    // and gets its own error.
    double seconds = -1;
    double before = 10, after = 10;
    // Set when the option is parsed, because the value alone can't tell a typed 10 from the
    // default 10.
    bool beforeGiven = false, afterGiven = false;
    ClipSound sound = ClipSound::Front;
    bool gpx = false;
    std::string password;
};

// "[#########.....] 30%" on a terminal.
void DrawProgress(double fraction) {
    // The cast cuts off instead of rounding: 0.996 shows as 99%, and 100% appears only once the
    // fraction reaches 1.
    DrawProgressBar(fraction, std::to_string(static_cast<int>(fraction * 100)) + "%");
}

// Fills the request's range; a usage error's text, empty when the options fit.
std::string BuildRange(const ClipArgs& args, ClipRange& range) {
    // Parses one time option. The returned text is the problem, empty on success, so the loop
    // below can pass it straight on.
    const auto time = [](const std::string& text, const char* option,
                         std::optional<ClipTime>& into) -> std::string {
        if (text.empty()) {
            // An option that was not given is no error, and its optional stays empty.
            return {};
        }
        ClipTime parsed;
        if (!ParseClipTime(text, parsed)) {
            return std::string(option) +
                   " takes seconds from the first frame or \"YYYY-MM-DD HH:MM:SS\"";
        }
        into = parsed;
        return {};
    };
    // Combinations are refused before any time is parsed, so a clash is reported even when a time
    // is malformed too. --around sets both ends of the range by itself and so leaves no room for
    // the other three.
    if (!args.around.empty() && (!args.from.empty() || !args.to.empty() || args.seconds >= 0)) {
        return "--around does not go with --from, --to or --seconds";
    }
    // Tests the flags and not the values, which are 10 and 10 even when nothing was typed.
    if (args.around.empty() && (args.beforeGiven || args.afterGiven)) {
        return "--before and --after go with --around";
    }
    if (!args.to.empty() && args.seconds >= 0) {
        return "give --to or --seconds, not both";
    }
    if (args.before < 0 || args.after < 0) {
        return "--before and --after must be 0 or more";
    }
    // The tuples hold pointers, so a parsed time lands in the caller's range and not in a copy.
    // The first malformed text ends the loop; times parsed before it stay in range, which Clip
    // drops on a usage error.
    for (const auto& [text, option, into] : {std::tuple{&args.from, "--from", &range.from},
                                             {&args.to, "--to", &range.to},
                                             {&args.around, "--around", &range.around}}) {
        if (std::string problem = time(*text, option, *into); !problem.empty()) {
            return problem;
        }
    }
    // Without --seconds, range.seconds is left as the caller initialised it.
    if (args.seconds >= 0) {
        if (args.seconds == 0) {
            return "--seconds must be more than 0";
        }
        range.seconds = args.seconds;
    }
    // Copied without --around as well. They are then the defaults, 10 and 10, since typed values
    // were refused above.
    range.before = args.before;
    range.after = args.after;
    return {};
}

// The GPS track of the clip beside it: OUT.gpx.
bool WriteClipGpx(const std::string& out, const ClipResult& result) {
    GpxTrack track;
    track.name = std::filesystem::path(out).filename().string();
    track.speedUnit = result.speedUnit;
    for (const asd::GpsRecord& record : result.gps) {
        // A record that yields no point is counted in leftOut and does not end the track, so the
        // points after it are still written.
        if (auto point = GpxPointOf(record)) {
            track.points.push_back(std::move(*point));
        } else {
            ++track.leftOut;
        }
    }
    // Only the last extension is swapped: trip.mp4 gives trip.gpx, and day.1.mp4 gives day.1.gpx.
    // The track's name above keeps the full file name, trip.mp4.
    const std::string path = std::filesystem::path(out).replace_extension(".gpx").string();
    if (const std::error_code error = ReplaceFile(path, GpxDocument({track}))) {
        std::cerr << "asdtool clip: " << path << ": " << error.message() << "\n";
        return false;
    }
    std::cout << path << "\n";
    return true;
}

// Returns kExitUsage when the time options clash or don't parse, and kExitBadInput when the clip
// is interrupted or fails, or when only its GPX file can't be written.
int Clip(const ClipArgs& args) {
    ClipRequest request;
    request.files = args.files;
    request.out = args.out;
    request.layout = args.layout;
    request.corner = args.corner;
    request.mirror = !args.unmirrored;
    request.sound = args.sound;
    // Comes before the application and encoder are set up, so a usage error costs no start-up work
    // and touches no file.
    if (const std::string problem = BuildRange(args, request.range); !problem.empty()) {
        std::cerr << "asdtool clip: " << problem << "\n";
        return kExitUsage;
    }
    // Fonts for the text burned into the frames.
    const auto app = OffscreenApplication();
    SetUpEncoder();

    // Standard error is the stream tested because the progress line shares it with the messages.
    // When it goes to a file or pipe, no progress callback is set.
    const bool terminal = isatty(STDERR_FILENO) == 1;
    ClipControl control;
    control.password = args.password;
    if (terminal) {
        control.progress = DrawProgress;
    }
    ClipResult result;
    // Declared outside the block because it is needed after the signal catcher is gone.
    int signal = 0;
    {
        // SIGINT and SIGTERM stop the clip, which then leaves no file.
        const StopOnSignals stop;
        // The pointer leads into stop, so it is valid only until the block ends. RunClip must be
        // called inside the block, and control must not be used for another run after it.
        control.cancel = &stop.Stopped();
        result = RunClip(request, control);
        // Has to be read here, while stop still exists.
        signal = stop.Signal();
    }
    // With no picture done there is no progress line to close. Otherwise the newline ends it, so
    // the next message starts on a line of its own; a whole clip gets a last bar at 100% first.
    if (terminal && result.pictures > 0) {
        if (result.whole) {
            DrawProgress(1.0);
        }
        std::cerr << "\n";
    }
    // Tested before whole, so an interrupted clip gets this message and not the general one with
    // result.error.
    if (result.cancelled) {
        std::cerr << "asdtool clip: interrupted; no file was left\n";
        // The return after this call matters only if the call comes back.
        EndAsSignalled(signal);
        return kExitBadInput;
    }
    if (!result.whole) {
        std::cerr << "asdtool clip: " << result.error << "\n";
        return kExitBadInput;
    }
    if (!result.note.empty()) {
        std::cerr << "asdtool clip: " << result.note << "\n";
    }
    std::cout << args.out << "\n";
    // The clip's path is already printed at this point. If the GPX file fails, the MP4 stays and
    // only the exit status tells of the failure.
    if (args.gpx && !WriteClipGpx(args.out, result)) {
        return kExitBadInput;
    }
    return kExitOk;
}

} // namespace

void AddClipCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand(
        "clip",
        "Share a stretch of recordings as one MP4 (H.264, AAC) with the telemetry burned in");
    cmd->footer("T is seconds from the first recording's first frame (decimals allowed) or a "
                "capture time \"YYYY-MM-DD HH:MM:SS\". The clip goes on into the next "
                "recording while it starts within 2 s of the previous one's last frame. The "
                "file is written under OUT.part and named OUT only when whole.");
    // Shared because parsing starts after this function has returned: the options write into these
    // members, and the callbacks each hold a reference that keeps them alive.
    auto args = std::make_shared<ClipArgs>();
    cmd->add_option("FILE", args->files, "ASD recordings in playing order")->required();
    cmd->add_option("--out", args->out, "the MP4 file to write")->required();
    const std::map<std::string, ClipLayout> layouts = {{"side-by-side", ClipLayout::SideBySide},
                                                       {"pip", ClipLayout::Pip},
                                                       {"front", ClipLayout::Front},
                                                       {"rear", ClipLayout::Rear}};
    // The transformer turns the word into its enum value whatever its case, so PIP gives
    // ClipLayout::Pip, and refuses words outside the map while parsing. The empty description
    // together with option_text makes the help show the plain words in place of the map's
    // contents. --corner and --sound work the same way.
    cmd->add_option("--layout", args->layout,
                    "side-by-side (1280x480, default), pip (the rear camera inset), front, rear")
        ->transform(CLI::CheckedTransformer(layouts, CLI::ignore_case).description(""))
        ->option_text("side-by-side|pip|front|rear");
    const std::map<std::string, PipCorner> corners = {{"top-left", PipCorner::TopLeft},
                                                      {"top-right", PipCorner::TopRight},
                                                      {"bottom-left", PipCorner::BottomLeft},
                                                      {"bottom-right", PipCorner::BottomRight}};
    cmd->add_option("--corner", args->corner, "pip: the inset's corner (default top-right)")
        ->transform(CLI::CheckedTransformer(corners, CLI::ignore_case).description(""))
        ->option_text("top-left|top-right|bottom-left|bottom-right");
    cmd->add_flag("--unmirrored", args->unmirrored,
                  "pip: the inset as the camera sees it, not as a rear-view mirror");
    cmd->add_option("--from", args->from, "start at T (default: the first frame)");
    cmd->add_option("--to", args->to, "end at T (default: where the recordings end)");
    cmd->add_option("--seconds", args->seconds, "end N seconds after the start");
    cmd->add_option("--around", args->around, "a moment T with --before and --after around it");
    // each() runs only for a value that was really given, which is what beforeGiven has to record.
    cmd->add_option("--before", args->before, "seconds before --around (default 10)")
        ->each([args](const std::string&) { args->beforeGiven = true; });
    cmd->add_option("--after", args->after, "seconds after --around (default 10)")
        ->each([args](const std::string&) { args->afterGiven = true; });
    const std::map<std::string, ClipSound> sounds = {
        {"front", ClipSound::Front}, {"rear", ClipSound::Rear}, {"none", ClipSound::None}};
    cmd->add_option("--sound", args->sound, "front (default), rear or none")
        ->transform(CLI::CheckedTransformer(sounds, CLI::ignore_case).description(""))
        ->option_text("front|rear|none");
    cmd->add_flag("--gpx", args->gpx, "also write the clip's GPS track as OUT.gpx");
    cmd->add_option("--password", args->password, "the password of protected recordings");
    // Runs after parsing and only when this subcommand was chosen. A callback can't return a
    // status, so it leaves it in g_exitStatus.
    cmd->callback([args] { g_exitStatus = Clip(*args); });
}
