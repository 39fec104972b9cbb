// Evidence benchmarks over recordings, each measured side by side with its reference in
// the same run: the lossless Matroska copy of a recording against `cat` of the same
// bytes into a file beside it (and how many times real time the copy runs), and our
// SHA-256 of files against `sha256sum` of the same files.
#include "bench_support.h"
#include "lossless_export.h"
#include "recording_walk.h"
#include "sha256.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Seconds of `cat FILE > OUT`, as a process of its own; negative when it failed.
double CatIntoFile(const fs::path& file, const fs::path& out) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string cat = "cat", name = file.string();
    char* argv[] = {cat.data(), name.data(), nullptr};
    int status = -1;
    const double seconds = bench::SecondsOf([&] {
        pid_t pid = 0;
        if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv, environ) == 0) {
            waitpid(pid, &status, 0);
        }
    });
    posix_spawn_file_actions_destroy(&actions);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1.0;
}

class Span : public asd::RecordingVisitor {
public:
    void OnFrame(const asd::WalkFrame& frame) override {
        first = first < 0 ? frame.capture : first;
        last = frame.capture;
    }
    asd::CaptureMicros first = -1, last = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_evidence RECORDING [FILE-TO-HASH...]\n");
        return 2;
    }
    const fs::path recording = argv[1];
    const fs::path scratch =
        fs::temp_directory_path() / ("bench_evidence." + std::to_string(getpid()));
    fs::create_directories(scratch);
    std::string error;
    Span span;
    if (!asd::WalkRecording(recording.string(), span, error)) {
        std::fprintf(stderr, "%s: %s\n", recording.c_str(), error.c_str());
        return 1;
    }
    const double duration = static_cast<double>(span.last - span.first) / 1e6;

    std::vector<double> copy, cat;
    bool failed = false;
    for (int i = 0; i < bench::kRepetitions; ++i) {
        fs::remove_all(scratch / "copy");
        fs::create_directories(scratch / "copy");
        copy.push_back(bench::SecondsOf(
            [&] { failed |= !evidence::CopyLossless(recording, scratch / "copy", error); }));
        cat.push_back(CatIntoFile(recording, scratch / "cat.asd"));
        failed |= cat.back() < 0;
    }
    if (failed) {
        std::fprintf(stderr, "the copy or cat failed: %s\n", error.c_str());
        fs::remove_all(scratch);
        return 1;
    }
    const double copySeconds = bench::Median(copy), catSeconds = bench::Median(cat);
    std::printf("lossless copy of %s: %.1f ms, %.0f x real time (goal >= 50); cat of the "
                "same bytes: %.1f ms, copy/cat %.2f\n",
                recording.filename().c_str(), copySeconds * 1e3, duration / copySeconds,
                catSeconds * 1e3, copySeconds / catSeconds);

    std::vector<std::string> files;
    double bytes = 0;
    // The files after the first, or the first alone.
    for (int i = argc > 2 ? 2 : 1; i < argc; ++i) {
        files.emplace_back(argv[i]);
        bytes += static_cast<double>(fs::file_size(argv[i]));
    }
    std::vector<double> ours, theirs;
    for (int i = 0; i < bench::kRepetitions; ++i) {
        ours.push_back(bench::SecondsOf([&] {
            for (const std::string& file : files) {
                failed |= !evidence::DigestFile(file, error);
            }
        }));
        std::vector<std::string> command = {"sha256sum"};
        command.insert(command.end(), files.begin(), files.end());
        theirs.push_back(bench::RunSeconds(command));
        failed |= theirs.back() < 0;
    }
    fs::remove_all(scratch);
    if (failed) {
        std::fprintf(stderr, "hashing failed: %s\n", error.c_str());
        return 1;
    }
    const double mb = bytes / 1e6;
    std::printf("SHA-256 of %zu files, %.1f MB: %.0f MB/s (goal >= 200); sha256sum: %.0f MB/s, "
                "ours/sha256sum %.2f\n",
                files.size(), mb, mb / bench::Median(ours), mb / bench::Median(theirs),
                bench::Median(theirs) / bench::Median(ours));
    return 0;
}
