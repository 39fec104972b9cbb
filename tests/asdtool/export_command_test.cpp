// asdtool export, driven in process: the options it refuses, the files it writes and
// prints, the GPX track beside them, and the progress of the engine's export mode.
#include "asd_builder.h"
#include "asdtool_in_process.h"
#include "commands.h"
#include "exit_codes.h"
#include "export_run.h"
#include "file_size_limit.h"
#include "jpeg_frames.h"
#include "offscreen_gui_app.h"
#include "test_folder.h"

#include <QGuiApplication>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;
constexpr std::int32_t kStart = 1767225600; // 2026-01-01 00:00:00 UTC

const ::testing::Environment* const kApp = ::testing::AddGlobalTestEnvironment(new OffscreenGuiApp);

// `seconds` of frames alternating front and rear, 66 ms apart, a GPS fix each second.
std::string WriteRecording(const fs::path& path, int seconds) {
    static const std::vector<std::uint8_t> jpeg = asdgen::MakeJpeg({.camera = "T", .quality = 30});
    asdgen::AsdBuilder b(asdgen::AsdHeaderFields{});
    const int frames = seconds * 1000 / 66 + 1;
    for (int i = 0; i < frames; ++i) {
        const std::int64_t us = std::int64_t{i} * 66000;
        b.Video(static_cast<std::uint8_t>(1 - i % 2), kStart + us / 1000000, us % 1000000, jpeg);
        if (i % 15 == 0) {
            asdgen::GpsFix fix;
            fix.latitude = "47.3769" + std::to_string(i % 10);
            fix.longitude = "8.5417";
            fix.speed = 50;
            fix.second = static_cast<int>(us / 1000000);
            b.Gps(fix);
        }
    }
    EXPECT_TRUE(b.Write(path.string()));
    return path.string();
}

TEST(AsdtoolExport, RefusesOptionsThatExportNothing) {
    const fs::path dir = TestFolder();
    const std::string file = WriteRecording(dir / "a.asd", 2);
    const std::string out = (dir / "out").string();
    const std::vector<std::vector<std::string>> cases = {
        {"export", file, "--out", out},
        {"export", "--front", "--seconds", "15", file, "--out", out},
        {"export", "--front", "--seconds", "70", file, "--out", out},
        {"export", "--rear", "--front-audio", file, "--out", out},
        {"export", "--front", file},
    };
    for (const std::vector<std::string>& args : cases) {
        const CommandRun run = Asdtool(args);
        EXPECT_EQ(run.status, kExitUsage) << args[1] << " " << args[2];
        EXPECT_FALSE(run.err.empty());
    }
    EXPECT_TRUE(FilesIn(dir / "out").empty());
}

TEST(AsdtoolExport, WritesAndPrintsTheChosenFilesWithTheirTracks) {
    const fs::path dir = TestFolder();
    const std::string file = WriteRecording(dir / "a.asd", 12);
    const CommandRun run = Asdtool(
        {"export", "--out", (dir / "out").string(), "--rear", "--gpx", "--seconds", "10", file});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    const std::string base = (dir / "out" / "2026-01-01 00-00-00.000").string();
    EXPECT_EQ(run.out, base + "_rear.avi\n" + base + "_rear.gpx\n");
    EXPECT_EQ(FilesIn(dir / "out"), (std::vector<std::string>{"2026-01-01 00-00-00.000_rear.avi",
                                                              "2026-01-01 00-00-00.000_rear.gpx"}));
    std::ifstream gpx(base + "_rear.gpx");
    const std::string track{std::istreambuf_iterator<char>(gpx), std::istreambuf_iterator<char>()};
    EXPECT_NE(track.find("<trkpt lat=\"47.3769"), std::string::npos) << track;
}

TEST(AsdtoolExport, BadInputLeavesNoFile) {
    const fs::path dir = TestFolder();
    const std::string file = WriteRecording(dir / "a.asd", 2);
    std::ofstream(dir / "junk.asd") << "not a recording";
    const std::string out = (dir / "out").string();
    const std::vector<std::vector<std::string>> cases = {
        {"export", "--front", "--out", out, (dir / "missing.asd").string()},
        {"export", "--front", "--out", out, (dir / "junk.asd").string()},
        {"export", "--front", "--from", "100000", "--out", out, file},
    };
    for (const std::vector<std::string>& args : cases) {
        const CommandRun run = Asdtool(args);
        EXPECT_EQ(run.status, kExitBadInput) << args.back();
        EXPECT_NE(run.err.find("asdtool export: "), std::string::npos);
    }
    // No folder is left behind: not for a file that is no recording, and the folders an
    // export made are removed again when it fails; a folder that was there stays.
    EXPECT_FALSE(fs::exists(out));
    for (const std::string& nested :
         {(dir / "never" / "a" / "b").string(), (dir / "never" / "a" / "b").string() + "/",
          (dir / "never" / "a" / "b").string() + "//"}) {
        EXPECT_EQ(Asdtool({"export", "--front", "--from", "100000", "--out", nested, file}).status,
                  kExitBadInput);
        EXPECT_FALSE(fs::exists(dir / "never")) << nested;
    }
    fs::create_directories(dir / "kept");
    EXPECT_EQ(
        Asdtool({"export", "--front", "--from", "100000", "--out", (dir / "kept").string(), file})
            .status,
        kExitBadInput);
    EXPECT_TRUE(fs::exists(dir / "kept"));
}

// A disk that fills up: the file that failed is named with the system's words and the
// run exits 1. Frames written before the failure stay in the file; a file that got
// none is removed.
TEST(AsdtoolExport, AFailedWriteNamesTheFileAndExits1) {
    const fs::path dir = TestFolder();
    const std::string file = WriteRecording(dir / "a.asd", 12);
    const auto exportTo = [&file](const fs::path& out) {
        return Asdtool({"export", "--front", "--out", out.string(), file});
    };
    const std::string name = "2026-01-01 00-00-00.000_front.avi";
    ASSERT_EQ(exportTo(dir / "whole").status, kExitOk);
    const std::uintmax_t whole = fs::file_size(dir / "whole" / name);

    struct Case {
        std::uintmax_t limit;
        std::string err;
        std::vector<std::string> files;
    };
    const std::string kept = (dir / "kept" / name).string();
    const std::string none = (dir / "none" / name).string();
    const std::map<std::string, Case> cases = {
        {"kept",
         {whole / 2,
          "asdtool export: " + kept +
              ": File too large; the file keeps what was written before the failure\n",
          {name}}},
        {"none",
         {1000, "asdtool export: " + file + ": cannot write " + none + ": File too large\n", {}}},
    };
    for (const auto& [folder, c] : cases) {
        SCOPED_TRACE(folder);
        fs::create_directories(dir / folder);
        CommandRun run;
        {
            const FileSizeLimit disk(c.limit);
            run = exportTo(dir / folder);
        }
        EXPECT_EQ(run.status, kExitBadInput);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(FilesIn(dir / folder), c.files);
        if (!c.files.empty()) {
            EXPECT_EQ(fs::file_size(dir / folder / name), c.limit);
        }
    }
}

// The front camera of a `recordingSeconds` long recording, `duration` seconds of it.
ExportOptions FrontExport(const fs::path& dir, int recordingSeconds, int duration) {
    fs::create_directories(dir / "out");
    ExportOptions options;
    options.file = WriteRecording(dir / "a.asd", recordingSeconds);
    (dir / "out").string().copy(options.request.outputDirectory, 200);
    options.request.frontVideo = 1;
    options.request.duration = duration;
    return options;
}

class QuietPrompts : public UserPrompts {
    void ShowMessage(const std::string&, const std::string&) override {}
    std::optional<std::string> ChooseFolder(const std::string&) override { return {}; }
};

TEST(AsdtoolExport, ThirtySecondsEndAfterTheIntervalsPass30000Ms) {
    const ExportOptions options = FrontExport(TestFolder(), 40, 30);
    std::vector<int> progress;
    QuietPrompts prompts;
    ExportResult result;
    ASSERT_TRUE(RunExport(
        options, prompts, [&](int s) { progress.push_back(s); }, result));
    std::vector<int> expected;
    for (int s = 1; s <= 30; ++s) {
        expected.push_back(s);
    }
    expected.push_back(30); // the duration, with "done"
    EXPECT_EQ(progress, expected);
    EXPECT_EQ(result.seconds, 30);
    EXPECT_EQ(result.signal, 0);
}

// SIGINT or SIGTERM in the middle stops the export with its file closed: the index
// written, so players can seek in it; the signal's own handling comes back after.
TEST(AsdtoolExport, ASignalStopsTheExportWithItsFileClosed) {
    for (const int signal : {SIGTERM, SIGINT}) {
        const fs::path dir = TestFolder() / std::to_string(signal);
        const ExportOptions options = FrontExport(dir, 40, 30);
        QuietPrompts prompts;
        ExportResult result;
        ASSERT_TRUE(RunExport(
            options, prompts,
            [&](int s) {
                if (s == 3) {
                    std::raise(signal);
                }
            },
            result))
            << result.error;
        EXPECT_EQ(result.signal, signal);
        EXPECT_GE(result.seconds, 3);
        EXPECT_LT(result.seconds, 30);
        ASSERT_EQ(result.files.size(), 1u);
        std::ifstream avi(result.files[0], std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(avi),
                                std::istreambuf_iterator<char>()};
        EXPECT_NE(bytes.find("idx1"), std::string::npos) << "the AVI index was not written";

        struct sigaction now = {};
        sigaction(signal, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_DFL);
    }
}

} // namespace
