// A seek from the start of a recording to its last frame (the header's frame count
// minus 1) through the real engine, against `cat FILE > /dev/null`.
#include "bench_support.h"
#include "playback_engine.h"
#include "silent_owner.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_seek RECORDING.asd\n");
        return 2;
    }
    const char* path = argv[1];
    asd::AsdReader header;
    if (header.Open(path) != asd::AsdReader::OpenStatus::Opened || bench::CatSeconds(path) < 0 ||
        header.Header().frameCount == 0) {
        std::fprintf(stderr, "bench_seek: cannot read %s\n", path);
        return 1;
    }
    const int target = static_cast<int>(header.Header().frameCount) - 1;

    EngineState state;
    SilentOwner owner(state);
    GSensorHistory history{};
    PlaybackEngine engine(state, owner.Callees(), owner, history, owner);
    // Ends when the engine, having shown the target, waits paused.
    const auto seek = [&] {
        owner.ResetCounts();
        state.running = 1;
        state.seekTarget = target;
        state.savedState = PlayerState::Paused;
        state.state = PlayerState::SeekRequested;
        engine.PlayFile(path);
    };

    std::vector<double> seeks;
    std::vector<double> cat;
    for (int i = 0; i < bench::kRepetitions; ++i) {
        cat.push_back(bench::CatSeconds(path));
        seeks.push_back(bench::SecondsOf(seek));
    }
    if (owner.LastShownCounter() != target + 1) {
        std::fprintf(stderr, "bench_seek: the seek showed frame %d, not %d\n",
                     owner.LastShownCounter(), target + 1);
        return 1;
    }
    const double megabytes = static_cast<double>(header.FileSize()) / 1e6;
    bench::PrintRatio("seek to the last frame", megabytes / bench::Median(seeks), "cat",
                      megabytes / bench::Median(cat), "MB/s", 0.5);
    return 0;
}
