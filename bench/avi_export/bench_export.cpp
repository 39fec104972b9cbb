// Export of a whole recording (both cameras with sound) through the engine's export
// mode and the AVI writers, against one ffmpeg command that decodes the same JPEG
// frames and encodes them with libxvid into two AVI files. Prints the times, the
// ratio (ffmpeg time / ours) and how many times real time the export runs.
#include "bench_support.h"
#include "console_prompts.h"
#include "export_run.h"
#include "recording_walk.h"

#include <QGuiApplication>
#include <QLoggingCategory>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The recording is first split into one JPEG stream per camera in a scratch folder, so that ffmpeg
// gets plain input files and the splitting stays outside the timing. Each run then exports in this
// process and has ffmpeg encode those streams in a child process. That separation lets the CPU
// time of the two sides be read from different counters. Wall times are reduced to a median and
// CPU times to a mean, and the scratch folder must exist until the last ffmpeg run ends.
constexpr int kRuns = 3;

// Writes each camera's JPEG frames, back to back, to <dir>/camN.mjpeg; returns the
// recording's duration in seconds (first to last capture time).
class FrameDumper : public asd::RecordingVisitor {
public:
    explicit FrameDumper(const fs::path& dir)
        : m_out{std::ofstream(dir / "cam0.mjpeg", std::ios::binary),
                std::ofstream(dir / "cam1.mjpeg", std::ios::binary)} {}
    void OnFrame(const asd::WalkFrame& frame) override {
        if (frame.jpeg == nullptr) {
            return;
        }
        // The mask keeps the index inside the two streams whatever the channel holds: channel 3,
        // for example, goes to cam1.
        m_out[frame.header.channel & 1].write(reinterpret_cast<const char*>(frame.jpeg),
                                              frame.size);
        const double t = static_cast<double>(frame.capture) / 1e6;
        // A negative value means that no frame has been seen yet, so only the first frame with a
        // JPEG sets the start.
        m_first = m_first < 0 ? t : m_first;
        m_last = t;
    }
    double Duration() const { return m_last - m_first; }

private:
    std::array<std::ofstream, 2> m_out;
    double m_first = -1;
    double m_last = 0;
};

double DumpFrames(const char* path, const fs::path& dir) {
    // The dumper's streams are closed when this function returns, so both files are complete
    // before ffmpeg opens them.
    FrameDumper dumper(dir);
    std::string error;
    if (!asd::WalkRecording(path, dumper, error)) {
        return -1;
    }
    return dumper.Duration();
}

// Seconds the ffmpeg command took; negative when it failed.
double FfmpegSeconds(const fs::path& dir) {
    // With -y later runs overwrite the AVI files of the run before, and -nostdin keeps ffmpeg from
    // reading the terminal.
    std::vector<std::string> args = {"ffmpeg", "-nostdin", "-v", "error", "-y"};
    // The order of the inputs gives the numbers used by -map below: cam0 is input 0, cam1 is input
    // 1.
    for (const char* input : {"cam0.mjpeg", "cam1.mjpeg"}) {
        args.insert(args.end(), {"-f", "mjpeg", "-i", (dir / input).string()});
    }
    for (const auto& [stream, output] :
         {std::pair{"0:v", "ff_rear.avi"}, {"1:v", "ff_front.avi"}}) {
        // A key frame at least every 30 frames, no B-frames and a fixed quantiser of 5.
        args.insert(args.end(), {"-map", stream, "-c:v", "libxvid", "-g", "30", "-bf", "0",
                                 "-qscale:v", "5", (dir / output).string()});
    }
    return bench::RunSeconds(args);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_export RECORDING.asd\n");
        return 2;
    }
    // QGuiApplication keeps references to argc and argv, so they must outlive it, and it may edit
    // the list, so both are writable.
    static int appArgc = 3;
    static char name[] = "bench_export", platform[] = "-platform", offscreen[] = "offscreen";
    static char* appArgv[] = {name, platform, offscreen, nullptr};
    QLoggingCategory::setFilterRules(QStringLiteral("default.warning=false"));
    QGuiApplication app(appArgc, appArgv);

    const fs::path dir = fs::temp_directory_path() / ("bench_export." + std::to_string(getpid()));
    fs::create_directories(dir);
    const double duration = DumpFrames(argv[1], dir);
    // A failed walk gives -1 and a single frame gives 0; neither leaves a time span to compare
    // with the export.
    if (duration <= 0) {
        std::fprintf(stderr, "bench_export: no frames in %s\n", argv[1]);
        return 1;
    }

    ExportOptions options;
    options.file = argv[1];
    // The copy adds no terminator and leaves the last byte alone, so the array must already be
    // zero beyond the copied text.
    dir.string().copy(options.request.outputDirectory, sizeof options.request.outputDirectory - 1);
    options.request.frontVideo = options.request.frontSound = 1;
    options.request.rearVideo = options.request.rearSound = 1;
    options.request.duration = 60;
    ConsolePrompts prompts("bench");

    std::vector<double> ours;
    std::vector<double> theirs;
    double ourCpu = 0;
    double theirCpu = 0;
    for (int i = 0; i < kRuns; ++i) {
        bool exported = false;
        const double cpuBefore = bench::CpuSeconds(RUSAGE_SELF);
        ours.push_back(bench::SecondsOf([&] {
            ExportResult result;
            exported = RunExport(options, prompts, nullptr, result);
        }));
        ourCpu += bench::CpuSeconds(RUSAGE_SELF) - cpuBefore;
        // This counter grows only when a child has been waited for, which RunSeconds does before
        // it returns.
        const double childBefore = bench::CpuSeconds(RUSAGE_CHILDREN);
        theirs.push_back(FfmpegSeconds(dir));
        theirCpu += bench::CpuSeconds(RUSAGE_CHILDREN) - childBefore;
        if (!exported || theirs.back() < 0) {
            std::fprintf(stderr, "bench_export: an export failed\n");
            fs::remove_all(dir);
            return 1;
        }
    }
    fs::remove_all(dir);
    const double our = bench::Median(ours);
    const double their = bench::Median(theirs);
    // Both figures grow as our export gets faster: 120 s of recording exported in 4 s, against 6 s
    // for ffmpeg, gives ratio 1.50 and 30 x real time.
    std::printf("export of %.1f s, both cameras with sound: asdtool export %.2f s, ffmpeg "
                "(JPEG -> libxvid AVI) %.2f s, ratio %.2f (goal >= 1.0), %.1f x real time "
                "(goal >= 20)\n",
                duration, our, their, their / our, duration / our);
    // The CPU sums cover all the runs, so their ratio needs no division by kRuns.
    std::printf("export CPU time per run: asdtool export %.2f s, ffmpeg %.2f s, ratio %.2f\n",
                ourCpu / kRuns, theirCpu / kRuns, theirCpu / ourCpu);
    return 0;
}
