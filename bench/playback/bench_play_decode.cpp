// Forward play of a recording through the real engine, decoding every frame and never
// waiting, against a plain loop of tjDecompress2 over the same JPEG frames.
#include "bench_support.h"
#include "playback_engine.h"
#include "recording_walk.h"
#include "silent_owner.h"

#include <cstdio>
#include <memory>
#include <string>
#include <turbojpeg.h>

namespace {

// The JPEG frames are copied into memory once, and each repetition then times a bare decode loop
// over them and a play of the file by the engine. The owner also stands in for the engine's clock,
// which removes the waits between frames. Both sides are turned into frames per second from their
// own decode counts, and the medians are compared.
class FrameCollector : public asd::RecordingVisitor {
public:
    void OnFrame(const asd::WalkFrame& frame) override {
        if (frame.jpeg != nullptr) {
            frames.emplace_back(frame.jpeg, frame.jpeg + frame.size);
        }
    }
    std::vector<std::vector<std::uint8_t>> frames;
};

bool CollectFrames(const char* path, FrameCollector& collector) {
    std::string error;
    return asd::WalkRecording(path, collector, error) && !collector.frames.empty();
}

// Decodes every frame as the player's decoder does: into a 640 x 480 BGR frame.
int DecodeAll(tjhandle handle, const FrameCollector& collector, std::uint8_t* frame) {
    int decoded = 0;
    for (const std::vector<std::uint8_t>& jpeg : collector.frames) {
        // tjDecompress2 returns 0 on success, so the comparison adds 1 per good frame; the flag
        // makes a JPEG with warnings count as failed. A row takes 640 * 3 = 1920 bytes.
        decoded += tjDecompress2(handle, jpeg.data(), jpeg.size(), frame, 640, 640 * 3, 480,
                                 TJPF_BGR, TJFLAG_STOPONWARNING) == 0;
    }
    return decoded;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_play_decode RECORDING.asd\n");
        return 2;
    }
    const char* path = argv[1];
    FrameCollector collector;
    if (!CollectFrames(path, collector)) {
        std::fprintf(stderr, "bench_play_decode: no frames in %s\n", path);
        return 1;
    }
    // tjhandle is a void pointer, so unique_ptr can own it, with tjDestroy as the deleter.
    const std::unique_ptr<void, int (*)(tjhandle)> handle(tjInitDecompress(), tjDestroy);
    const auto frame = std::make_unique<std::uint8_t[]>(640 * 480 * 3);

    EngineState state;
    SilentOwner owner(state);
    GSensorHistory history{};
    PlaybackEngine engine(state, owner.Callees(), owner, history, owner);
    const auto play = [&] {
        // Without the reset the count would add up over the repetitions, while the time covers one
        // play.
        owner.ResetCounts();
        // Set before each play, so that every repetition starts from the same state whatever the
        // last one left.
        state.running = 1;
        state.state = PlayerState::Playing;
        engine.PlayFile(path);
    };

    std::vector<double> engineFps;
    std::vector<double> loopFps;
    // Loop and engine alternate, so a slow spell of the machine tends to touch both.
    for (int i = 0; i < bench::kRepetitions; ++i) {
        int decoded = 0;
        const double loop =
            bench::SecondsOf([&] { decoded = DecodeAll(handle.get(), collector, frame.get()); });
        loopFps.push_back(decoded / loop);
        const double played = bench::SecondsOf(play);
        engineFps.push_back(owner.DecodedFrames() / played);
    }
    // The count is that of the last play alone, since each play resets it.
    if (owner.DecodedFrames() == 0) {
        std::fprintf(stderr, "bench_play_decode: the engine decoded nothing in %s\n", path);
        return 1;
    }
    // For example, 450 frames/s against 500 in the loop gives 0.90, which just meets the goal.
    bench::PrintRatio("forward play with decoding", bench::Median(engineFps), "tjDecompress2 loop",
                      bench::Median(loopFps), "frames/s", 0.9);
    return 0;
}
