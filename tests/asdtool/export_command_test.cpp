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
#include "signal_sentinel.h"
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

// A second export of the same moment takes a numbered name: the first stays whole.
TEST(AsdtoolExport, AnEarlierExportOfTheSameNameIsKept) {
    const fs::path dir = TestFolder();
    const std::string file = WriteRecording(dir / "a.asd", 12);
    const std::string out = (dir / "out").string();
    const std::vector<std::string> args = {"export", "--front", "--seconds", "10", "--out", out, file};
    ASSERT_EQ(Asdtool(args).status, kExitOk);
    const fs::path first = dir / "out" / "2026-01-01 00-00-00.000_front.avi";
    const std::string before = ReadAll(first);
    ASSERT_FALSE(before.empty());

    const CommandRun again = Asdtool(args);
    ASSERT_EQ(again.status, kExitOk) << again.err;
    EXPECT_EQ(again.out, (dir / "out" / "2026-01-01 00-00-00.000 (2)_front.avi").string() + "\n");
    EXPECT_EQ(ReadAll(first), before);
}

// The sound goes to the files that asked for it, and only to them.
TEST(AsdtoolExport, SoundGoesToTheFilesThatAskForIt) {
    const fs::path dir = TestFolder();
    static const std::vector<std::uint8_t> jpeg = asdgen::MakeJpeg({.camera = "T", .quality = 30});
    asdgen::AsdBuilder b(asdgen::AsdHeaderFields{});
    asd::SoundBlock sound{}; // values with a zero byte: sound, as the recorder stores it
    for (int i = 0; i < 12 * 1000 / 66; ++i) {
        const std::int64_t us = std::int64_t{i} * 66000;
        b.Video(static_cast<std::uint8_t>(1 - i % 2), kStart + us / 1000000, us % 1000000, jpeg);
        if (i % 4 == 0) {
            b.Sound(sound);
        }
    }
    ASSERT_TRUE(b.Write((dir / "a.asd").string()));
    // Both files declare a sound stream; only those that asked for sound hold its chunks.
    const auto hasSound = [](const std::string& avi) {
        const std::string bytes = ReadAll(avi);
        const std::size_t movi = bytes.find("movi");
        return movi != std::string::npos && bytes.find("01wb", movi) != std::string::npos;
    };
    for (const char* audio : {"--front-audio", "--rear-audio"}) {
        const fs::path out = dir / audio;
        const CommandRun run = Asdtool({"export", "--front", "--rear", audio, "--seconds", "10",
                                        "--out", out.string(), (dir / "a.asd").string()});
        ASSERT_EQ(run.status, kExitOk) << run.err;
        const std::string base = (out / "2026-01-01 00-00-00.000").string();
        const bool front = std::string(audio) == "--front-audio";
        EXPECT_EQ(hasSound(base + "_front.avi"), front) << audio;
        EXPECT_EQ(hasSound(base + "_rear.avi"), !front) << audio;
    }
}

// The files are named after the front frame a seek to --from shows; a frame longer than
// the reader holds takes a position there as it does in the player.
TEST(AsdtoolExport, TheNameIsTheFrontFrameAtTheStartPosition) {
    const fs::path dir = TestFolder();
    static const std::vector<std::uint8_t> jpeg = asdgen::MakeJpeg({.camera = "T", .quality = 30});
    const std::vector<std::uint8_t> oversized(asd::kMaxJpegSize + 1, 0);
    asdgen::AsdBuilder b(asdgen::AsdHeaderFields{});
    b.Video(1, kStart, 0, jpeg);                                                  // position 1
    b.Video({.channel = 1, .seconds = kStart, .microseconds = 33000}, oversized); // 2
    b.Video(1, kStart, 66000, jpeg);                                              // 3
    b.Video(1, kStart, 132000, jpeg);                                             // 4
    const std::string file = (dir / "a.asd").string();
    ASSERT_TRUE(b.Write(file));
    const struct {
        const char* from;
        const char* name;
    } cases[] = {{"0", "2026-01-01 00-00-00.000"}, {"2", "2026-01-01 00-00-00.066"}};
    for (const auto& c : cases) {
        const fs::path out = dir / c.from;
        const CommandRun run =
            Asdtool({"export", "--out", out.string(), "--front", "--from", c.from, file});
        ASSERT_EQ(run.status, kExitOk) << run.err;
        EXPECT_EQ(run.out, (out / c.name).string() + "_front.avi\n") << c.from;
    }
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
        const SignalSentinel sentinel(signal); // the caller's own, to be put back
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
        EXPECT_TRUE(sentinel.IsInPlace());
    }
}

} // namespace
