// What asdtool costs to start: wall time (median of several runs, spawning included) and
// peak memory of `asdtool info` on a recording and `asdtool --help`, beside /bin/true and
// `cat` of the same recording in the same run; the peak memory of a trace over the given
// recordings; and a media command's help, which runs asdtool-media.
#include "bench_support.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kStarts = 21;

struct Cost {
    double ms = -1; // median wall time; negative when a run failed
    double mb = 0;  // largest peak resident memory of the runs
};

// Runs the program `starts` times: the median wall time and the largest peak memory.
Cost Measure(const std::vector<std::string>& args, int starts = kStarts) {
    Cost cost;
    std::vector<double> seconds;
    for (int i = 0; i < starts; ++i) {
        const std::optional<bench::ProgramCost> run = bench::RunProgram(args);
        if (!run) {
            return {};
        }
        seconds.push_back(run->seconds);
        cost.mb = std::max(cost.mb, run->peakMb);
    }
    cost.ms = bench::Median(seconds) * 1000;
    return cost;
}

void Print(const char* what, const Cost& cost, const char* goal) {
    if (cost.ms < 0) {
        std::printf("%s: failed\n", what);
    } else {
        std::printf("%-34s %7.1f ms %6.1f MB%s\n", what, cost.ms, cost.mb, goal);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: bench_asdtool_startup ASDTOOL RECORDING [TRACE ARGUMENTS...]\n");
        return 2;
    }
    const std::string asdtool = argv[1];
    const std::string recording = argv[2];
    std::vector<std::string> trace = {asdtool, "trace"};
    trace.insert(trace.end(), argv + 3, argv + argc);

    std::printf("asdtool start-up, median of %d runs, and peak memory:\n", kStarts);
    Print("/bin/true", Measure({"/bin/true"}), "");
    Print("cat RECORDING", Measure({"cat", recording}), "");
    Print("asdtool info RECORDING", Measure({asdtool, "info", recording}),
          "  (goal <= 20 ms, <= 8 MB)");
    Print("asdtool --help", Measure({asdtool, "--help"}), "");
    Print("asdtool export --help (media)", Measure({asdtool, "export", "--help"}), "");
    if (argc > 3) {
        Print("asdtool trace (one run)", Measure(trace, 1), "  (goal <= 32 MB)");
    }
    return 0;
}
