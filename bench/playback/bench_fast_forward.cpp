// Achieved play speed at each speed factor from -3 to 3: the real engine, the real clock
// and an owner that decodes every frame and presents it on a real presenter, against what
// the frame pacing asks for over the same frames. Beside them, what decoding and presenting
// one frame costs, which bounds the fast speeds.
#include "bench_support.h"
#include "dx_video_out.h"
#include "frame_clock.h"
#include "frame_pacing.h"
#include "playback_engine.h"
#include "recording_walk.h"
#include "silent_owner.h"

#include <QApplication>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// How long each factor's run is meant to last at the paced speed.
constexpr double kSecondsPerRun = 3.0;
// The speaker's rate: 8000 samples per second, 16 bits, two channels.
constexpr double kSoundBytesPerSecond = 8000.0 * 2 * 2;

struct Frame {
    CaptureTime time;
    std::vector<std::uint8_t> jpeg;
};

class FrameCollector : public asd::RecordingVisitor {
public:
    void OnFrame(const asd::WalkFrame& frame) override {
        if (frame.jpeg != nullptr) {
            frames.push_back({{frame.header.seconds, frame.header.microseconds},
                              {frame.jpeg, frame.jpeg + frame.size}});
        }
    }
    std::vector<Frame> frames;
};

// Decodes with the real decoders and presents on a real presenter; the speaker plays in
// real time; the run ends after a number of video chunks.
class DecodePresentOwner : public SilentOwner {
public:
    DecodePresentOwner(EngineState& state, CDxVideoOut& presenter)
        : SilentOwner(state), m_state(state), m_presenter(presenter) {}

    void Start(int videoChunks) {
        m_left = videoChunks;
        m_soundStart.reset();
        m_soundBytes = 0;
        ResetCounts();
    }
    void Present(int, const std::uint8_t* frame, int rectIndex, int width, int height, int rowOrder,
                 std::int32_t seconds, std::int32_t microseconds) override {
        m_presenter.Present(frame, rectIndex, width, height, rowOrder, seconds, microseconds);
    }
    void VideoHandled(const asd::VideoFrameHeader& header, int counter,
                      DecodeResult result) override {
        SilentOwner::VideoHandled(header, counter, result);
        if (--m_left <= 0) {
            m_state.running = 0;
        }
    }
    std::uint32_t SpeakerGetPosition() override {
        if (!m_soundStart) {
            return 0;
        }
        const double played =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - *m_soundStart)
                .count() *
            kSoundBytesPerSecond;
        return static_cast<std::uint32_t>(std::min<double>(played, m_soundBytes));
    }
    int SpeakerWrite(const std::uint8_t*, std::uint32_t length) override {
        if (!m_soundStart) {
            m_soundStart = std::chrono::steady_clock::now();
        }
        m_soundBytes += length;
        return 1;
    }

private:
    EngineState& m_state;
    CDxVideoOut& m_presenter;
    int m_left = 0;
    std::optional<std::chrono::steady_clock::time_point> m_soundStart;
    std::uint32_t m_soundBytes = 0;
};

// The recorded time the first `count` frames cover, and the waits the pacing asks for
// over them (the first interval of a file halved, as the engine does).
struct Paced {
    double recordedSeconds = 0;
    double pacedSeconds = 0;
};

Paced PacingOf(const std::vector<Frame>& frames, std::size_t count, int factor) {
    Paced paced;
    bool halve = true;
    for (std::size_t i = 1; i < count && i < frames.size(); ++i) {
        auto interval = CaptureInterval(frames[i - 1].time, frames[i].time, false);
        if (!interval) {
            continue;
        }
        paced.recordedSeconds += *interval / 1000.0;
        if (halve) {
            *interval /= 2;
            halve = false;
        }
        paced.pacedSeconds += FrameDelay(*interval, factor) / 1000.0;
    }
    return paced;
}

// The number of frames whose paced waits fill about kSecondsPerRun.
std::size_t FramesForRun(const std::vector<Frame>& frames, int factor) {
    std::size_t count = 2;
    while (count < frames.size() && PacingOf(frames, count, factor).pacedSeconds < kSecondsPerRun) {
        ++count;
    }
    return count;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_fast_forward RECORDING.asd\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const char* path = argv[1];

    FrameCollector collector;
    std::string error;
    if (!asd::WalkRecording(path, collector, error)) {
        std::fprintf(stderr, "bench_fast_forward: %s: %s\n", path, error.c_str());
        return 1;
    }
    if (collector.frames.size() < 10) {
        std::fprintf(stderr, "bench_fast_forward: too few frames in %s\n", path);
        return 1;
    }

    QWidget window;
    window.resize(500, 375);
    CDxVideoOut presenter;
    const QRect docked(0, 0, 500, 375);
    presenter.Create(&window, docked, docked, 32);

    EngineState state;
    DecodePresentOwner owner(state, presenter);
    FrameClock clock(state);
    GSensorHistory history{};
    PlaybackEngine engine(state, owner.Callees(), clock, history, owner);

    // The same engine and owner with a clock that never waits: the speed decoding and
    // presenting allow, the bound of the fast speeds.
    PlaybackEngine unpaced(state, owner.Callees(), owner, history, owner);
    const auto play = [&](PlaybackEngine& which, int factor, std::size_t count) {
        state.speedFactor = factor;
        state.running = 1;
        state.state = PlayerState::Playing;
        state.lastCapture = CaptureTime{};
        state.soundBlocksWritten = 0;
        owner.Start(static_cast<int>(count));
        const double wall = bench::SecondsOf([&] { which.PlayFile(path); });
        app.processEvents();
        return wall;
    };
    const std::size_t all = collector.frames.size();
    const double decodeWall = play(unpaced, 1, all);
    const double decodeSpeed = PacingOf(collector.frames, all, 0).recordedSeconds / decodeWall;
    std::printf("decode and present without waiting: %.2f ms per frame, %.1fx real time\n",
                decodeWall * 1000 / all, decodeSpeed);

    for (int factor = -3; factor <= 3; ++factor) {
        const std::size_t count = FramesForRun(collector.frames, factor);
        const Paced paced = PacingOf(collector.frames, count, factor);
        const double wall = play(engine, factor, count);
        const double achieved = paced.recordedSeconds / wall;
        const double asked = paced.recordedSeconds / paced.pacedSeconds;
        // The pacing may ask for more than decoding allows: then that is the goal.
        const bool decodeBound = decodeSpeed < asked;
        const double goal = decodeBound ? decodeSpeed : asked;
        std::printf("speed factor %+d: %.3fx real time over %zu frames, pacing asks %.3fx, "
                    "ratio %.3f (goal 0.95..1.05)%s%s\n",
                    factor, achieved, count, asked, achieved / goal,
                    decodeBound ? ", against the decode limit" : "",
                    factor == 0 ? ", the speaker's clock holds it at 1x while sound plays" : "");
    }
    return 0;
}
