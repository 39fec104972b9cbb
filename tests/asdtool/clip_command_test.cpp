// asdtool clip, driven in process: the options it refuses, the file (and GPS track) it
// writes and prints, the signal handlers it puts back, and a failure that leaves nothing.
#include "asdtool_in_process.h"
#include "clip_fixture.h"
#include "exit_codes.h"
#include "offscreen_gui_app.h"
#include "signal_sentinel.h"
#include "test_folder.h"

#include <gtest/gtest.h>

namespace {

using namespace clip_fixture;

// Registered while static variables are initialised, so googletest sets the environment up before
// the first test runs. googletest takes ownership and deletes it, so nothing here may.
const ::testing::Environment* const kApp = ::testing::AddGlobalTestEnvironment(new OffscreenGuiApp);

TEST(AsdtoolClip, RefusesOptionsThatDoNotFit) {
    const fs::path dir = TestFolder();
    const std::string file = WriteRecording(dir / "card", "a.asd", {.frames = 15});
    const std::string out = (dir / "out" / "c.mp4").string();
    // Besides bad single values, the table holds a missing --out, pairs that cannot go together
    // (--to with --seconds, --around with --from) and --before without the --around it refers to.
    const std::vector<std::vector<std::string>> cases = {
        {"clip", file},
        {"clip", file, "--out", out, "--layout", "mosaic"},
        {"clip", file, "--out", out, "--sound", "both"},
        {"clip", file, "--out", out, "--to", "3", "--seconds", "2"},
        {"clip", file, "--out", out, "--around", "1", "--from", "0"},
        {"clip", file, "--out", out, "--before", "2"},
        {"clip", file, "--out", out, "--from", "yesterday"},
        {"clip", file, "--out", out, "--seconds", "0"},
    };
    for (const std::vector<std::string>& args : cases) {
        const CommandRun run = Asdtool(args);
        EXPECT_EQ(run.status, kExitUsage) << args.back();
        EXPECT_FALSE(run.err.empty());
    }
    // A refusal has to come before any output is started, so no file may appear in the output
    // folder.
    EXPECT_TRUE(FilesIn(dir / "out").empty());
}

TEST(AsdtoolClip, WritesThePrintedFileWithItsTrack) {
    const fs::path dir = TestFolder();
    const std::string file = WriteRecording(dir / "card", "a.asd", {.frames = 30});
    const fs::path out = dir / "c.mp4";
    const CommandRun run = Asdtool({"clip", file, "--out", out.string(), "--layout", "pip",
                                    "--from", "0.5", "--seconds", "1", "--gpx"});
    EXPECT_EQ(run.status, kExitOk) << run.err;
    // The printed paths are the clip first and then the track, whose name is the clip's with the
    // extension changed: c.mp4 gives c.gpx.
    EXPECT_EQ(run.out, out.string() + "\n" + (dir / "c.gpx").string() + "\n");
    EXPECT_TRUE(fs::exists(out));
    EXPECT_NE(ReadAll(dir / "c.gpx").find("<trkpt lat=\"47.376900\""), std::string::npos);
    // Asked for more than the recording holds: whole, with a note.
    const CommandRun longer = Asdtool({"clip", file, "--out", out.string(), "--seconds", "9"});
    EXPECT_EQ(longer.status, kExitOk);
    EXPECT_NE(longer.err.find("end before the requested end"), std::string::npos) << longer.err;
}

// A clip catches SIGINT and SIGTERM while it runs and then puts the caller's handlers back.
TEST(AsdtoolClip, PutsTheCallersSignalHandlersBack) {
    const fs::path dir = TestFolder();
    const std::string file = WriteRecording(dir / "card", "a.asd", {.frames = 15});
    // The sentinels must be installed before the command runs, since they are the handlers it has
    // to put back.
    const SignalSentinel onInt(SIGINT);
    const SignalSentinel onTerm(SIGTERM);
    const CommandRun run = Asdtool({"clip", file, "--out", (dir / "c.mp4").string()});
    EXPECT_EQ(run.status, kExitOk) << run.err;
    EXPECT_TRUE(onInt.IsInPlace());
    EXPECT_TRUE(onTerm.IsInPlace());
}

TEST(AsdtoolClip, AFailureExitsOneAndLeavesNoFile) {
    const fs::path dir = TestFolder();
    // Plain text under a recording's name makes the clip fail after its options have been
    // accepted, which gives status kExitBadInput instead of kExitUsage.
    std::ofstream(dir / "x.asd") << "no recording";
    const CommandRun run =
        Asdtool({"clip", (dir / "x.asd").string(), "--out", (dir / "c.mp4").string()});
    EXPECT_EQ(run.status, kExitBadInput);
    EXPECT_NE(run.err.find("x.asd"), std::string::npos) << run.err;
    // Listing the whole folder also catches a leftover file under some other name, not just c.mp4.
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"x.asd"});
}

} // namespace
