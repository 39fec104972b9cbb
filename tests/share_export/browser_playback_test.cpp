// A real browser plays a clip: Debian's headless Chromium loads it in a <video> element
// and plays it to its end. The page reports through the console, which Chromium logs on
// standard error; the test reads that log until the report comes, within a deadline.
// Skipped, saying why, where Chromium is not installed or cannot decode H.264.
#include "clip_fixture.h"
#include "clip_job.h"
#include "offscreen_gui_app.h"
#include "test_folder.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace clip_fixture;

// Registered during static initialisation, so the environment is set up before the first test
// runs; GoogleTest owns the object and deletes it.
const ::testing::Environment* const kApp = ::testing::AddGlobalTestEnvironment(new OffscreenGuiApp);

// Counts from the browser's start and bounds only the wait for the page's report, not the writing
// of the clip.
constexpr auto kDeadline = std::chrono::seconds(90);

// The page: whether the browser says it plays H.264 High with AAC, then the video
// played from its start to its end, or the error that stopped it.
constexpr char kPage[] = R"(<!doctype html>
<html><body><video id="v" muted preload="auto" src="clip.mp4"></video>
<script>
const v = document.getElementById('v');
const report = text => console.log('CLIP ' + text);
report('canplay "' + v.canPlayType('video/mp4; codecs="avc1.640028, mp4a.40.2"') + '"');
v.addEventListener('error', () => report('error ' + (v.error ? v.error.code + ' ' + v.error.message : '')));
v.addEventListener('ended', () => report('ended ' + v.currentTime + ' ' + v.duration + ' ' +
    v.videoWidth + ' ' + v.videoHeight + ' ' + v.webkitDecodedFrameCount));
v.play().catch(e => report('error play ' + e));
</script></body></html>
)";

// Takes the first executable match in PATH order, with /usr/bin standing in when PATH is unset. An
// empty string means no match.
std::string FindChromium() {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "/usr/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::string candidate = folder + "/chromium";
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

// The console lines of the page that start with "CLIP ", in order.
std::vector<std::string> ClipLines(const fs::path& log) {
    std::vector<std::string> lines;
    std::istringstream in(ReadAll(log));
    for (std::string line; std::getline(in, line);) {
        // The log puts the console message in quotes, followed by its source. The search is for
        // the whole end marker, not a bare quote, so quotes inside the message survive, as in the
        // canplay report. In "CLIP ended 2", source: the marker is at 13, and 13 - 0 - 6 keeps the
        // 7 characters of ended 2. Without a marker the rest of the line is taken.
        const auto at = line.find("\"CLIP ");
        if (at != std::string::npos) {
            const auto end = line.find("\", source:", at);
            lines.push_back(line.substr(at + 6, end == std::string::npos ? end : end - at - 6));
        }
    }
    return lines;
}

TEST(BrowserPlayback, ChromiumPlaysTheClipToItsEndAtItsSize) {
    const std::string chromium = FindChromium();
    if (chromium.empty()) {
        // On a CI machine a missing browser is a failure, since a skip there could go unnoticed;
        // elsewhere the test is skipped.
        if (std::getenv("CI") != nullptr && std::string(std::getenv("CI")) == "true") {
            FAIL() << "chromium is not installed; scripts/install-deps installs it";
        }
        GTEST_SKIP() << "chromium is not installed (Debian package chromium): the clip was "
                        "not played in a browser";
    }
    const fs::path dir = TestFolder();
    const std::string recording = WriteRecording(dir / "card", "a.asd", {.frames = 30});
    ClipRequest request;
    request.files = {recording};
    request.out = (dir / "clip.mp4").string();
    const ClipResult clip = RunClip(request, {});
    ASSERT_TRUE(clip.whole) << clip.error;
    // The temporary stream closes at the end of this statement, so the page is completely on disk
    // before the browser opens it.
    std::ofstream(dir / "page.html") << kPage;

    // Its own profile, never the user's; its own process group, ended as a whole.
    const fs::path log = dir / "chromium.log";
    // The page calls play() without a click, which the autoplay switch permits, and logging to
    // standard error is the channel through which its reports arrive.
    const std::vector<std::string> args = {chromium,
                                           "--headless",
                                           "--no-sandbox",
                                           "--disable-gpu",
                                           "--no-first-run",
                                           "--user-data-dir=" + (dir / "profile").string(),
                                           "--autoplay-policy=no-user-gesture-required",
                                           "--allow-file-access-from-files",
                                           "--enable-logging=stderr",
                                           "--v=0",
                                           "--remote-debugging-port=0",
                                           "file://" + (dir / "page.html").string()};
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        // posix_spawn wants pointers to non-const characters. They point into the strings of args,
        // which must therefore stay alive and unchanged until the spawn returns.
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    // The argument array has to end with a null pointer, as for exec.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Descriptor 2 becomes the log that ClipLines polls; it is truncated at the start so that no
    // older report is read.
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 makes the child the leader of a new group whose id equals its pid, which is what
    // lets kill(-pid) below reach its helper processes without touching the test.
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, chromium.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // posix_spawn returns the error number directly. The check comes after both destroy calls so
    // they run on failure too, and before pid is used.
    ASSERT_EQ(spawned, 0) << "chromium could not be started";

    std::vector<std::string> lines;
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    // Looks at the last report only: the canplay line comes first and does not end the wait, while
    // ended, a media error or a refused play() does.
    const auto done = [&] {
        return !lines.empty() &&
               (lines.back().starts_with("ended") || lines.back().starts_with("error"));
    };
    // With WNOHANG, waitpid returns 0 while the child still runs, so the loop also stops early
    // when the browser exits by itself.
    while (!done() && std::chrono::steady_clock::now() < deadline &&
           waitpid(pid, nullptr, WNOHANG) == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        lines = ClipLines(log);
    }
    kill(-pid, SIGTERM);
    // Reaps the browser so no zombie stays behind; if the loop has already reaped it, this returns
    // at once.
    waitpid(pid, nullptr, 0);

    ASSERT_FALSE(lines.empty()) << "the page reported nothing; chromium's log:\n" << ReadAll(log);
    // Tested before the deadline check, because a browser without the codecs may report no end and
    // should lead to a skip, not a failure.
    if (lines.front() == "canplay \"\"") {
        GTEST_SKIP() << "this chromium cannot decode H.264 with AAC (canPlayType is empty): the "
                        "clip was not played in a browser";
    }
    ASSERT_TRUE(done()) << "no end within " << kDeadline.count()
                        << " s; the page said: " << lines.back();
    // Code 4 is the media element's "source not supported" error. Other errors go on to the
    // parsing below and fail there.
    if (lines.back().starts_with("error 4")) {
        GTEST_SKIP() << "this chromium refuses the clip's format (" << lines.back()
                     << "): H.264 decoding is missing from its build";
    }
    std::istringstream ended(lines.back());
    std::string word;
    double position = 0, duration = 0;
    int width = 0, height = 0, decoded = 0;
    // Reads the fields in the order the page's ended report writes them; a missing or non-numeric
    // field fails the extraction.
    ASSERT_TRUE(ended >> word >> position >> duration >> width >> height >> decoded)
        << lines.back();
    EXPECT_EQ(word, "ended");
    // The browser's duration may differ from the writer's by one frame at 15 per second.
    EXPECT_NEAR(duration, clip.seconds, 1.0 / 15);
    EXPECT_NEAR(position, duration, 0.05);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 480);
    // The clock could reach the end on sound alone; a decoded frame count above zero shows that
    // pictures were decoded as well.
    EXPECT_GT(decoded, 0);
}

} // namespace
