// A 20 s side-by-side clip (CRF 23, the default preset, sound) made by the share export
// against one ffmpeg command doing the same work on the same frames: decode both
// cameras' JPEGs, hstack, drawtext of the date and time, libx264 at the same CRF and
// preset, AAC. Prints the medians of both, the ratio (ffmpeg time / ours) and how many
// times real time the clip is made; then one clip per libx264 preset with its time and
// size, the figures the default preset was chosen by.
#include "bench_support.h"
#include "clip_job.h"
#include "encoder_setup.h"
#include "recording_walk.h"

#include <QGuiApplication>
#include <QLoggingCategory>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Dumps the start of a recording to raw files, then times the in-process clip export and an ffmpeg
// command in turn on the same material. FrameDumper must have closed its files before ffmpeg reads
// them. Both timing helpers return seconds, with a negative value for failure, which ends the
// comparison in main. CPU time is read separately, from this process for the export and from its
// children for ffmpeg. All output goes to one temporary folder named after the process id.
constexpr int kRuns = 3;
// The ffmpeg command has this length as a literal "20" after -t, so the two must be changed
// together.
constexpr double kClipSeconds = 20;

// Writes the first kClipSeconds of each camera's JPEG frames back to back to
// <dir>/camN.mjpeg and the sound as 16-bit PCM to <dir>/sound.pcm.
class FrameDumper : public asd::RecordingVisitor {
public:
    explicit FrameDumper(const fs::path& dir)
        : m_out{std::ofstream(dir / "cam0.mjpeg", std::ios::binary),
                std::ofstream(dir / "cam1.mjpeg", std::ios::binary)},
          m_sound(dir / "sound.pcm", std::ios::binary) {}
    void OnFrame(const asd::WalkFrame& frame) override {
        // The first frame of either camera sets the start, even one without a picture, so both
        // cameras share one time origin.
        m_first = m_first < 0 ? frame.capture : m_first;
        if (frame.jpeg != nullptr && !Finished()) {
            m_out[frame.header.channel & 1].write(reinterpret_cast<const char*>(frame.jpeg),
                                                  frame.size);
            // Set after the write, so the frame that reaches the limit is still dumped and later
            // ones are not.
            m_last = frame.capture;
        }
    }
    void OnSound(const asd::WalkSound& sound) override {
        asd::SoundBlock block;
        // The ffmpeg command reads this file as s16le, so the samples must be little-endian
        // whatever the recording holds.
        asd::SoundAsLittleEndian(sound, block);
        m_sound.write(reinterpret_cast<const char*>(block.data()), block.size());
    }
    bool Finished() const override {
        // Capture times are in microseconds: with a first frame at 5,000,000 the dump is finished
        // once a written frame reaches 25,000,000. Before the first picture m_last is -1, which
        // keeps the difference below the limit.
        return m_first >= 0 && m_last - m_first >= kClipSeconds * 1e6;
    }

private:
    std::array<std::ofstream, 2> m_out;
    std::ofstream m_sound;
    std::int64_t m_first = -1;
    std::int64_t m_last = -1;
};

// Seconds the ffmpeg command took; negative when it failed.
double FfmpegSeconds(const fs::path& dir, const char* preset) {
    // Camera 1 is the first input and so the left half of the hstack. The raw MJPEG and PCM files
    // carry no timing or format of their own, so frame rate, sample rate and channels are given
    // before each input; 20 s at 15 frames/s is 300 pictures per camera. -y lets each run
    // overwrite the ff.mp4 of the one before.
    return bench::RunSeconds(
        {"ffmpeg",
         "-nostdin",
         "-v",
         "error",
         "-y",
         "-f",
         "mjpeg",
         "-framerate",
         "15",
         "-i",
         (dir / "cam1.mjpeg").string(),
         "-f",
         "mjpeg",
         "-framerate",
         "15",
         "-i",
         (dir / "cam0.mjpeg").string(),
         "-f",
         "s16le",
         "-ar",
         "8000",
         "-ac",
         "2",
         "-i",
         (dir / "sound.pcm").string(),
         "-filter_complex",
         "[0:v][1:v]hstack,drawtext=fontfile=/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf:"
         "fontsize=10:fontcolor=white:borderw=1:x=10:y=h-16:"
         "text='%{pts\\:gmtime\\:1773477000\\:%Y-%m-%d %H\\\\\\:%M\\\\\\:%S}  0 Km/h',"
         "format=yuv420p[v]",
         "-map",
         "[v]",
         "-map",
         "2:a",
         "-t",
         "20",
         "-c:v",
         "libx264",
         "-preset",
         preset,
         "-crf",
         "23",
         "-profile:v",
         "high",
         "-c:a",
         "aac",
         "-b:a",
         "64k",
         "-movflags",
         "+faststart",
         (dir / "ff.mp4").string()});
}

double OurSeconds(const char* recording, const fs::path& out, const char* preset) {
    ClipRequest request;
    request.files = {recording};
    request.out = out.string();
    request.range.seconds = kClipSeconds;
    request.preset = preset;
    bool whole = false;
    const double seconds = bench::SecondsOf([&] { whole = RunClip(request, {}).whole; });
    // A clip that is not whole gives -1, so its time can't pass for a fast run.
    return whole ? seconds : -1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_clip RECORDING.asd\n");
        return 2;
    }
    // QGuiApplication keeps references to argc and argv, so they must live as long as it does;
    // static storage ensures that. The made-up arguments select the offscreen platform, so no
    // display is needed.
    static int appArgc = 3;
    static char name[] = "bench_clip", platform[] = "-platform", offscreen[] = "offscreen";
    static char* appArgv[] = {name, platform, offscreen, nullptr};
    QLoggingCategory::setFilterRules(QStringLiteral("default.warning=false"));
    QGuiApplication app(appArgc, appArgv);
    SetUpEncoder();

    const fs::path dir = fs::temp_directory_path() / ("bench_clip." + std::to_string(getpid()));
    fs::create_directories(dir);
    {
        // The dumper lives only in this block: its destructor flushes and closes the streams, so
        // ffmpeg later sees complete files.
        FrameDumper dumper(dir);
        std::string error;
        if (!asd::WalkRecording(argv[1], dumper, error)) {
            std::fprintf(stderr, "bench_clip: %s: %s\n", argv[1], error.c_str());
            return 1;
        }
    }
    std::vector<double> ours;
    std::vector<double> theirs;
    double ourCpu = 0;
    double theirCpu = 0;
    // The two sides alternate within each round, so a slow change in the machine's load falls on
    // both.
    for (int i = 0; i < kRuns; ++i) {
        const double cpuBefore = bench::CpuSeconds(RUSAGE_SELF);
        ours.push_back(OurSeconds(argv[1], dir / "ours.mp4", kDefaultPreset));
        ourCpu += bench::CpuSeconds(RUSAGE_SELF) - cpuBefore;
        // RUSAGE_CHILDREN counts only children that have ended and been waited for, so the second
        // reading has to come after the ffmpeg run is over.
        const double childBefore = bench::CpuSeconds(RUSAGE_CHILDREN);
        theirs.push_back(FfmpegSeconds(dir, kDefaultPreset));
        theirCpu += bench::CpuSeconds(RUSAGE_CHILDREN) - childBefore;
        // Checked in each round, so a negative time never enters the medians.
        if (ours.back() < 0 || theirs.back() < 0) {
            std::fprintf(stderr, "bench_clip: a clip failed\n");
            fs::remove_all(dir);
            return 1;
        }
    }
    // With three runs the median drops a single outlier: 2.0, 2.1 and 3.5 s give 2.1 s.
    const double our = bench::Median(ours);
    const double their = bench::Median(theirs);
    // For example, 4.0 s for the export and 4.8 s for ffmpeg give ratio 1.20 and 5.0 x real time,
    // just meeting both goals.
    std::printf("side-by-side clip of %.0f s (CRF 23, preset %s, AAC): asdtool clip %.2f s, "
                "ffmpeg (JPEG, hstack, drawtext, libx264, AAC) %.2f s, ratio %.2f (goal >= 1.2), "
                "%.1f x real time (goal >= 5)\n",
                kClipSeconds, kDefaultPreset, our, their, their / our, kClipSeconds / our);
    // These are means over the runs, not medians; the ratio uses the sums because kRuns cancels
    // out.
    std::printf("clip CPU time per run: asdtool clip %.2f s, ffmpeg %.2f s, ratio %.2f\n",
                ourCpu / kRuns, theirCpu / kRuns, theirCpu / ourCpu);
    for (const char* preset : {"ultrafast", "superfast", "veryfast", "faster", "fast", "medium"}) {
        // Each preset gets its own file, whose size is read once the clip is made; these are
        // single runs, so their times vary more than the medians above.
        const fs::path out = dir / (std::string(preset) + ".mp4");
        const double cpuBefore = bench::CpuSeconds(RUSAGE_SELF);
        const double seconds = OurSeconds(argv[1], out, preset);
        const double cpu = bench::CpuSeconds(RUSAGE_SELF) - cpuBefore;
        std::printf("  preset %-9s %5.2f s (%5.2f s CPU), %5.1f x real time, %6.0f KiB\n", preset,
                    seconds, cpu, kClipSeconds / seconds,
                    static_cast<double>(fs::file_size(out)) / 1024);
    }
    fs::remove_all(dir);
    return 0;
}
