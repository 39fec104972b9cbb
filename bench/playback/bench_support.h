// Timing helpers shared by the playback benchmarks: wall time of one run, the median
// of several, and `cat FILE > /dev/null` run as a process of its own.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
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

// Seconds that `cat path > /dev/null` took, spawning included; a negative value
// when cat could not be run or failed.
inline double CatSeconds(const char* path) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    char cat[] = "cat";
    char* argv[] = {cat, const_cast<char*>(path), nullptr};
    int status = -1;
    const double seconds = SecondsOf([&] {
        pid_t pid = 0;
        if (posix_spawnp(&pid, "cat", &actions, nullptr, argv, environ) == 0) {
            waitpid(pid, &status, 0);
        }
    });
    posix_spawn_file_actions_destroy(&actions);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1.0;
}

// One line per figure: what we measured, what it is set against, the ratio and its goal.
inline void PrintRatio(const char* figure, double ours, const char* reference, double theirs,
                       const char* unit, double goal) {
    std::printf("%s: %.1f %s, %s: %.1f %s, ratio %.2f (goal >= %.1f)\n", figure, ours, unit,
                reference, theirs, unit, ours / theirs, goal);
}

} // namespace bench
