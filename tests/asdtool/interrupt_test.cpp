// The long media commands stopped as a user stops them (Ctrl+C, kill): asdtool-media
// says what it kept and then ends by that signal, so the shell sees why; a clip leaves
// no file, an export keeps its files.
#include "clip_fixture.h"
#include "test_folder.h"

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace clip_fixture;

struct Interrupted {
    bool bySignal = false; // ended by the signal sent, not by an exit
    std::string err;
};

// Runs asdtool-media with `args`, sends `signal` once `started` holds (checked every
// 10 ms, for at most 30 s), and waits for the program to end.
Interrupted RunAndInterrupt(std::vector<std::string> args, int signal,
                            const std::function<bool()>& started, const fs::path& folder) {
    args.insert(args.begin(), ASDTOOL_MEDIA);
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const fs::path err = folder / "err.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    Interrupted result;
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        bool ready = false;
        while (!(ready = started()) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        kill(pid, ready ? signal : SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        result.bySignal = ready && WIFSIGNALED(status) && WTERMSIG(status) == signal;
    }
    posix_spawn_file_actions_destroy(&actions);
    result.err = ReadAll(err);
    return result;
}

// A minute of both cameras: far longer than either command takes to get going.
std::string LongRecording(const fs::path& dir) {
    return WriteRecording(dir / "card", "long.asd", {.frames = 15 * 60});
}

TEST(AsdtoolInterrupt, AnInterruptedClipLeavesNoFile) {
    const fs::path dir = TestFolder();
    const std::string recording = LongRecording(dir);
    const fs::path out = dir / "clips" / "c.mp4";
    fs::create_directories(out.parent_path());
    const Interrupted run = RunAndInterrupt(
        {"clip", recording, "--out", out.string()}, SIGINT,
        [&] { return fs::exists(out.string() + ".part"); }, dir);
    EXPECT_TRUE(run.bySignal) << run.err;
    EXPECT_NE(run.err.find("asdtool clip: interrupted; no file was left"), std::string::npos)
        << run.err;
    EXPECT_TRUE(FilesIn(out.parent_path()).empty());
}

TEST(AsdtoolInterrupt, AnInterruptedExportKeepsItsFiles) {
    const fs::path dir = TestFolder();
    const std::string recording = LongRecording(dir);
    const fs::path out = dir / "avi";
    // Started once frames are in the file, beyond its headers.
    const auto writing = [&] {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(out, error)) {
            if (entry.file_size(error) > 64 * 1024) {
                return true;
            }
        }
        return false;
    };
    const Interrupted run =
        RunAndInterrupt({"export", recording, "--out", out.string(), "--front", "--seconds", "60"},
                        SIGTERM, writing, dir);
    EXPECT_TRUE(run.bySignal) << run.err;
    EXPECT_NE(run.err.find("; the files keep what was written"), std::string::npos) << run.err;
    EXPECT_EQ(FilesIn(out).size(), 1u);
}

} // namespace
