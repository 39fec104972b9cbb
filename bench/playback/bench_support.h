// Timing helpers shared by the playback benchmarks: wall time of one run, the median
// of several, and a program (`cat FILE > /dev/null`, say) run as a process of its own.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

namespace bench {

inline constexpr int kRepetitions = 7;

template <class Run> double SecondsOf(Run&& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One run of a program as a process of its own: its wall time, spawning included, and
// its peak resident memory.
struct ProgramCost {
    double seconds = 0;
    double peakMb = 0;
};

// Runs the program args[0] (looked up on PATH) with the arguments after it, its output to
// /dev/null; nothing when it could not be run or failed. The arguments go to the program
// as they are, never through a shell.
inline std::optional<ProgramCost> RunProgram(const std::vector<std::string>& args) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    int status = -1;
    rusage usage{};
    const double seconds = SecondsOf([&] {
        pid_t pid = 0;
        if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
            wait4(pid, &status, 0, &usage);
        }
    });
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return ProgramCost{seconds, static_cast<double>(usage.ru_maxrss) * 1024 / 1e6};
}

// Seconds that the program args[0] took, as RunProgram; a negative value when it could
// not be run or failed.
inline double RunSeconds(const std::vector<std::string>& args) {
    const std::optional<ProgramCost> cost = RunProgram(args);
    return cost ? cost->seconds : -1.0;
}

// User and system CPU seconds of this process (who == RUSAGE_SELF, every thread) or of
// its waited-for children (RUSAGE_CHILDREN) so far.
inline double CpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Seconds that `cat path > /dev/null` took, as RunSeconds.
inline double CatSeconds(const char* path) {
    return RunSeconds({"cat", path});
}

// One line per figure: what we measured, what it is set against, the ratio and its goal.
inline void PrintRatio(const char* figure, double ours, const char* reference, double theirs,
                       const char* unit, double goal) {
    std::printf("%s: %.1f %s, %s: %.1f %s, ratio %.2f (goal >= %.1f)\n", figure, ours, unit,
                reference, theirs, unit, ours / theirs, goal);
}

} // namespace bench
