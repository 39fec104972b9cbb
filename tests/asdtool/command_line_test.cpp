// asdtool's command line as a user types it: options before, between and after the
// files; the summary of `info`; the usage errors of `trace`.
#include "asd_builder.h"
#include "asdtool_in_process.h"
#include "exit_codes.h"
#include "jpeg_frames.h"
#include "test_folder.h"

#include <filesystem>
#include <optional>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr std::int32_t kStart = 1767225600; // 2026-01-01 00:00:00 UTC

// Two front frames 0.5 s apart, a GPS fix between them, one dropped G-sensor sample.
std::string WriteRecording(const fs::path& file, asdgen::AsdHeaderFields header = {.version = 6}) {
    // Encoding the picture once is enough, as the fixture writes two recordings for every test.
    static const std::vector<std::uint8_t> jpeg =
        asdgen::MakeJpeg({.camera = "T", .width = 640, .height = 480, .quality = 30});
    asdgen::AsdBuilder b(header);
    b.Video(1, kStart, 0, jpeg);
    asdgen::GpsFix fix{.speed = 40, .heading = 90, .latitude = "37.5", .longitude = "127.0"};
    b.Gps(fix);
    // 5000 lies beyond the range of -4000 to 4000 that good samples keep to, so info reports this
    // one as dropped.
    b.GSensor(5000, 0, 0);
    // The third argument is in microseconds: 500000 puts this frame 0.5 s after the first, which
    // is the duration info shows.
    b.Video(1, kStart, 500000, jpeg);
    EXPECT_TRUE(b.Write(file.string()));
    return file.string();
}

// Each line must be a complete JSON value. An empty or broken line makes parse throw, which fails
// the test.
std::vector<json> JsonLines(const std::string& text) {
    std::vector<json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(json::parse(line));
    }
    return lines;
}

class CommandLineTest : public testing::Test {
protected:
    // Members are initialised in the order they are declared, so folder has to stand before the
    // two recordings written into it.
    fs::path folder = TestFolder();
    std::string a = WriteRecording(folder / "a.asd");
    std::string b = WriteRecording(folder / "b.asd");
};

// The same arguments in three orders give the same run.
TEST_F(CommandLineTest, OptionsAndFilesMixInAnyOrder) {
    const std::string out = (folder / "track.gpx").string();
    const std::string settings = (folder / "basic_conf").string();
    std::ofstream(settings) << "RESOLUTION : 32\nQPVAL : 4\n";
    // Each outer entry holds one command with its arguments in different orders. Options that take
    // a value, such as --password 1234, also stand between the files, where the value could be
    // mistaken for a file name.
    const std::vector<std::vector<std::string>> orders[] = {
        {{"info", "--json", a, b}, {"info", a, "--json", b}, {"info", a, b, "--json"}},
        {{"trace", "--at", "v1:BtnStop", "--files", "2", a, b},
         {"trace", a, "--at", "v1:BtnStop", b, "--files", "2"},
         {"trace", a, b, "--files", "2", "--at", "v1:BtnStop"}},
        {{"trace", "--password", "1234", a, b}, {"trace", a, "--password", "1234", b}},
        {{"gpx", "-o", out, a, b}, {"gpx", a, "-o", out, b}, {"gpx", a, b, "-o", out}},
        {{"list", "--json", folder.string()}, {"list", folder.string(), "--json"}},
        {{"settings", "--json", settings}, {"settings", settings, "--json"}},
    };
    for (const auto& runs : orders) {
        // The first order supplies the expected output. The inner loop runs it once more, so a
        // command whose output changes from run to run fails too.
        const CommandRun first = Asdtool(runs[0]);
        EXPECT_EQ(first.status, kExitOk) << runs[0][0] << ": " << first.err;
        for (const auto& args : runs) {
            const CommandRun run = Asdtool(args);
            EXPECT_EQ(run.status, kExitOk) << args[0] << ": " << run.err;
            EXPECT_EQ(run.out, first.out) << args[0];
        }
    }
    // The script was taken as the script: the stop after the first video ended the run.
    int videos = 0;
    // The files hold two videos each, so without the stop there would be more than one video
    // event; the count of 1 also shows that b was not played.
    for (const json& event : JsonLines(Asdtool({"trace", a, "--at", "v1:BtnStop", b}).out)) {
        videos += event["ev"] == "video";
    }
    EXPECT_EQ(videos, 1);
}

TEST_F(CommandLineTest, InfoSummarisesEachFileAsTextAndJson) {
    // Version 8 headers carry the unit, the password and the vehicle number, so this file fills
    // the fields that the version 6 recordings leave empty.
    const std::string v8 = WriteRecording(
        folder / "v8.asd",
        {.version = 8,
         .vehicle = {
             .speedUnit = 1, .passwordFlag = 1, .password = "2580", .vehicleNumber = "12GA 3456"}});
    const CommandRun text = Asdtool({"info", v8});
    ASSERT_EQ(text.status, kExitOk) << text.err;
    // The leading spaces and the padding are part of the match, so the column layout is pinned as
    // well. The G-sensor sample appears twice, as a chunk and as dropped: a rejected sample still
    // counts as a chunk.
    for (const char* line :
         {"  version          8\n", "  header frames    2\n", "  speed unit       MPH\n",
          "  password         protected\n", "  vehicle number   12GA 3456\n",
          "  chunks           video 2, sound 0, gps 1, g-sensor 1\n",
          "dropped g-sensor 1, unknown tags 0\n",
          "  front (channel 1) 2 frames, 2026-01-01 00:00:00.000 to "
          "2026-01-01 00:00:00.500 UTC\n",
          "  duration         0.5 s\n"}) {
        EXPECT_NE(text.out.find(line), std::string::npos) << line << "in\n" << text.out;
    }
    EXPECT_EQ(text.out.find("2580"), std::string::npos); // never the password itself

    const CommandRun run = Asdtool({"info", "--json", v8, a});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    const auto objects = JsonLines(run.out);
    // Each file gives one object, in the order of the arguments, so objects[0] is the version 8
    // file and objects[1] is a.
    ASSERT_EQ(objects.size(), 2u);
    const json& o = objects[0];
    EXPECT_EQ(o["path"], v8);
    EXPECT_EQ(o["version"], 8);
    EXPECT_EQ(o["frames"], 2);
    EXPECT_EQ(o["unit"], "MPH");
    EXPECT_EQ(o["protected"], true);
    EXPECT_EQ(o["vehicle"], "12GA 3456");
    EXPECT_EQ(o["chunks"], (json{{"video", 2}, {"sound", 0}, {"gps", 1}, {"gsensor", 1}}));
    EXPECT_EQ(o["rejected"], (json{{"bad_video", 0},
                                   {"oversized_video", 0},
                                   {"dropped_gsensor", 1},
                                   {"unknown_tags", 0}}));
    // The array is indexed by channel, and a channel without frames keeps its entry with a count
    // of 0.
    EXPECT_EQ(o["cameras"][1], (json{{"channel", 1},
                                     {"frames", 2},
                                     {"first", "2026-01-01 00:00:00.000"},
                                     {"last", "2026-01-01 00:00:00.500"}}));
    EXPECT_EQ(o["cameras"][0]["frames"], 0);
    // 0.5 has an exact binary form, so comparing for equality works here.
    EXPECT_EQ(o["duration"], 0.5);
    EXPECT_EQ(o["gps_ended"], false);
    EXPECT_TRUE(o["cut"].is_null());
    EXPECT_EQ(objects[1]["unit"], ""); // only version 8 names a unit

    // The missing file comes first to show that it sets the exit status without ending the run.
    const CommandRun missing = Asdtool({"info", (folder / "none.asd").string(), a});
    EXPECT_EQ(missing.status, kExitBadInput);
    EXPECT_NE(missing.err.find("none.asd"), std::string::npos);
    EXPECT_NE(missing.out.find("a.asd"), std::string::npos); // the other file is still summarised
}

// A recording that ends inside a chunk or short of its header's frame count says where
// and after how many whole frames; a whole one says it did not end early.
TEST_F(CommandLineTest, InfoSaysWhereACutRecordingEnds) {
    static const std::vector<std::uint8_t> jpeg =
        asdgen::MakeJpeg({.camera = "T", .width = 640, .height = 480, .quality = 30});
    struct Case {
        const char* name;
        // nullopt leaves the frame count to the builder, while a number overrides it in the
        // header.
        std::optional<std::uint32_t> frameCount;
        std::size_t cutBytes; // from the end of the file
        int wholeFrames;      // -1: not cut
    };
    // The cuts are measured back from the end: 50 bytes reach into the second picture, leaving one
    // whole frame; 3 bytes reach into the G-sensor sample; one byte more than the sample's size
    // also takes half of its two-byte tag. In the last case nothing is removed, but the header
    // promises 3 frames and the file holds 2.
    const Case cases[] = {
        {"whole", std::nullopt, 0, -1},
        {"inside_the_last_frame", std::nullopt, 50, 1},
        {"inside_a_body", std::nullopt, 3, 2},
        {"inside_a_tag", std::nullopt, asd::kGsensorSampleSize + 1, 2},
        {"short_of_the_frame_count", 3, 0, 2},
    };
    for (const Case& c : cases) {
        asdgen::AsdBuilder builder({.version = 6, .frameCount = c.frameCount});
        builder.Video(1, kStart, 0, jpeg);
        builder.Video(0, kStart, 300000, jpeg);
        // The G-sensor chunk is left out here so that the second frame is the last thing in the
        // file and the cut falls inside it. Converting to std::string compares the text and not
        // the pointers.
        if (c.name != std::string("inside_the_last_frame")) {
            builder.GSensor(1, 1, 1);
        }
        // The cut has to be made before writing. From here on Size() gives the shortened length,
        // which is the byte position that info must report.
        builder.Truncate(builder.Size() - c.cutBytes);
        const std::string path = (folder / (std::string(c.name) + ".asd")).string();
        ASSERT_TRUE(builder.Write(path));

        const CommandRun text = Asdtool({"info", path});
        const CommandRun run = Asdtool({"info", "--json", path});
        ASSERT_EQ(text.status, kExitOk) << c.name << ": " << text.err;
        ASSERT_EQ(run.status, kExitOk) << c.name << ": " << run.err;
        const json cut = JsonLines(run.out).at(0)["cut"];
        if (c.wholeFrames < 0) {
            EXPECT_NE(text.out.find("  ended early      no\n"), std::string::npos) << text.out;
            EXPECT_TRUE(cut.is_null()) << c.name;
            continue;
        }
        // For a header that promises too many frames the reported position is simply the end of
        // the file, after frame 2.
        const std::string line = "  ended early      cut at byte " +
                                 std::to_string(builder.Size()) + ", after frame " +
                                 std::to_string(c.wholeFrames) + "\n";
        EXPECT_NE(text.out.find(line), std::string::npos) << c.name << ":\n" << text.out;
        EXPECT_EQ(cut, (json{{"byte", builder.Size()}, {"frame", c.wholeFrames}})) << c.name;
    }
}

TEST_F(CommandLineTest, TraceUsageErrorsExitWithTwo) {
    fs::create_directories(folder / "other");
    // This is a complete recording, so the folder it lies in is the one reason to refuse it next
    // to a.
    const std::string elsewhere = WriteRecording(folder / "other" / "c.asd");
    // An option that needs a value takes the next argument, so in "--files" followed by a the path
    // itself is read as the number.
    const std::vector<std::string> cases[] = {
        {"trace"},                              // no file
        {"trace", "--at", "v0:BtnPlay", a},     // videos count from 1
        {"trace", "--at", "start:BtnEject", a}, // no such element
        {"trace", "--at", "start", a},          // no command
        {"trace", "--files", "0", a},           // not a positive number
        {"trace", "--files", a},                // the value missing
        {"trace", a, "--at"},                   // the value missing at the end
        {"trace", "--speed", "2", a},           // no such option
        {"trace", a, elsewhere},                // files from two folders
    };
    for (const auto& args : cases) {
        const CommandRun run = Asdtool(args);
        EXPECT_EQ(run.status, kExitUsage) << args.back();
        EXPECT_FALSE(run.err.empty()) << args.back();
        // Nothing may reach standard output, so a script reading the trace does not mistake a
        // usage error for events.
        EXPECT_EQ(run.out, "") << args.back();
    }
}

} // namespace
