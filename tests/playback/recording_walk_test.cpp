// The typed walk every reading consumer shares: positions counted as the engine counts
// them, the capture time each record belongs to, a visitor that stops early, cut files.
#include "asd_builder.h"
#include "recording_walk.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using asdgen::AsdBuilder;

// Uses the folder named by ASD_TEST_TMP, or /tmp when that is not set. The file names are fixed,
// so a later run writes over the files of an earlier one.
std::string TempPath(const std::string& name) {
    const char* dir = std::getenv("ASD_TEST_TMP");
    return (std::filesystem::path(dir ? dir : "/tmp") / name).string();
}

// Gives "capture@position", for example "100500000@1", or "none@0" for a record that comes before
// the first frame.
std::string Stamp(const asd::WalkStamp& stamp) {
    return (stamp.capture ? std::to_string(*stamp.capture) : std::string("none")) + "@" +
           std::to_string(stamp.position);
}

// Records each delivery as a short word.
class Recorder : public asd::RecordingVisitor {
public:
    std::vector<std::string> seen;
    // The count of frames starts at 0 and only grows, so -1 is never reached and the walk goes on
    // to the end of the file.
    int stopAfterFrames = -1;
    bool readsMedia = true;

    // Spells a frame as channel, capture time and position, such as "frame1:100500000@1". It adds
    // " skipped" when the walk handed over no JPEG bytes and " cut" when the file ends inside the
    // frame, and both can apply to one frame.
    void OnFrame(const asd::WalkFrame& f) override {
        seen.push_back(std::string("frame") + std::to_string(f.header.channel) + ":" +
                       std::to_string(f.capture) + "@" + std::to_string(f.position) +
                       (f.jpeg ? "" : " skipped") + (f.whole ? "" : " cut"));
        // Counted on delivery, so Finished turns true right after the frame that reaches
        // stopAfterFrames.
        ++m_frames;
    }
    void OnSound(const asd::WalkSound& s) override {
        seen.push_back(std::string("sound:") + Stamp(s.stamp) + (s.audible ? " audible" : ""));
    }
    void OnGps(const asd::GpsRecord& r, const asd::WalkStamp& s) override {
        seen.push_back(std::string("gps") + std::to_string(r.speed) + ":" + Stamp(s));
    }
    void OnGSensor(const asd::GSensorSample& g, const asd::WalkStamp& s) override {
        seen.push_back(std::string("g") + std::to_string(g.x) + ":" + Stamp(s));
    }
    // Rejected chunks carry no stamp. Any kind other than video and G-sensor is written as
    // "rejected tag".
    void OnRejected(asd::RejectedChunk kind) override {
        seen.push_back(kind == asd::RejectedChunk::Video     ? "rejected video"
                       : kind == asd::RejectedChunk::GSensor ? "rejected g"
                                                             : "rejected tag");
    }
    bool Finished() const override { return m_frames == stopAfterFrames; }
    bool ReadsMedia() const override { return readsMedia; }

private:
    int m_frames = 0;
};

// Filler bytes and no real image: these tests look only at lengths, positions and stamps, and
// nothing decodes the content.
std::vector<std::uint8_t> Jpeg(std::size_t n) {
    return std::vector<std::uint8_t>(n, 0x55);
}

// Mixes accepted and rejected records to show which of them move the position and the capture time
// that later records are stamped with.
TEST(RecordingWalk, StampsEachRecordWithTheFrameBeforeIt) {
    AsdBuilder builder;
    builder.GSensor(1, 0, 0); // before any frame: no capture time yet
    // Capture times are in microseconds: 100 s and 500000 µs give 100 * 1000000 + 500000 =
    // 100500000. The GPS and sound records that follow take this stamp.
    builder.Video(1, 100, 500000, Jpeg(10));
    builder.Gps({.speed = 42});
    asd::SoundBlock quiet{};
    builder.Sound(quiet); // all zero bytes: sound the engine plays
    builder.Video({.channel = 0, .seconds = 100, .microseconds = 600000, .width = 7, .height = 7},
                  Jpeg(0)); // a header the engine does not trust
    // Still a frame for the count: it takes position 2 and moves the capture time to 101000000,
    // but comes without its bytes. The rejected header before it moved neither, or this one would
    // stand at position 3.
    builder.Video({.channel = 0, .seconds = 101, .jpegLength = asd::kMaxJpegSize + 1},
                  Jpeg(asd::kMaxJpegSize + 1)); // too long to hold, but inside the file
    builder.GSensor(5000, 0, 0);                // out of range
    builder.GSensor(2, 0, 0);
    const std::string path = TempPath("walk_stamps.asd");
    ASSERT_TRUE(builder.Write(path));

    Recorder recorder;
    std::string error;
    const auto result = asd::WalkRecording(path, recorder, error);
    ASSERT_TRUE(result) << error;
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{
                                 "g1:none@0", "frame1:100500000@1", "gps42:100500000@1",
                                 "sound:100500000@1 audible", "rejected video",
                                 "frame0:101000000@2 skipped", "rejected g", "g2:101000000@2"}));
    // Three video records were written, and the one with the rejected header is not counted.
    EXPECT_EQ(result->frames, 2);
    // False because the walk ran out of file; it is true only when the visitor asked to stop.
    EXPECT_FALSE(result->finished);
}

TEST(RecordingWalk, StopsWhenTheVisitorIsFinishedAndReportsCutFiles) {
    AsdBuilder builder;
    // Four frames one second apart, from 10 s to 13 s, so the last one has the capture time
    // 13000000.
    for (int i = 0; i < 4; ++i) {
        builder.Video(1, 10 + i, 0, Jpeg(100));
    }
    const std::string path = TempPath("walk_cut.asd");
    builder.Truncate(builder.Bytes().size() - 50); // inside the last frame's JPEG
    ASSERT_TRUE(builder.Write(path));

    Recorder stopper;
    stopper.stopAfterFrames = 2;
    std::string error;
    auto result = asd::WalkRecording(path, stopper, error);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->finished);
    // Nothing is delivered after the second frame, although two more are in the file.
    EXPECT_EQ(stopper.seen.size(), 2U);
    EXPECT_FALSE(result->cutAt); // not known: the walk did not reach the end

    Recorder all;
    result = asd::WalkRecording(path, all, error);
    ASSERT_TRUE(result);
    // The cut frame is still delivered, with its position and time, because its header is intact.
    // It is left out of wholeFrames, which stays at 3.
    EXPECT_EQ(all.seen.back(), "frame1:13000000@4 cut");
    EXPECT_EQ(result->wholeFrames, 3);
    // The cut is reported at the end of the shortened file, not at the start of the frame it falls
    // in.
    EXPECT_EQ(result->cutAt, std::filesystem::file_size(path));
}

// A visitor that needs no media gets the same frames, positions and stamps, without the
// bytes, and the same account of a cut file.
TEST(RecordingWalk, SkipsMediaForAVisitorThatDoesNotReadIt) {
    AsdBuilder builder;
    builder.Video(1, 100, 0, Jpeg(300));
    builder.Sound(asd::SoundBlock{});
    builder.Video({.channel = 0, .seconds = 101, .jpegLength = asd::kMaxJpegSize + 1},
                  Jpeg(asd::kMaxJpegSize + 1));
    builder.GSensor(3, 0, 0);
    builder.Video(1, 102, 0, Jpeg(300));
    builder.Sound(asd::SoundBlock{});
    const std::string whole = TempPath("walk_skip.asd");
    ASSERT_TRUE(builder.Write(whole));
    // The two sound blocks have no entry: a visitor that reads no media is not told of them. The
    // G-sensor record still arrives, stamped with the over-long frame before it.
    const std::vector<std::string> expected = {"frame1:100000000@1 skipped",
                                               "frame0:101000000@2 skipped", "g3:101000000@2",
                                               "frame1:102000000@3 skipped"};
    struct Case {
        // Bytes taken off the end. In the third case 8192 + 18 + 100 = 8310 bytes remove the
        // closing sound block and reach into the last frame's JPEG.
        std::size_t cutBytes;
        // The over-long frame counts as whole although its bytes are never handed over, so the
        // intact file gives 3.
        int wholeFrames;
        bool cut;
        const char* lastFrame;
    } cases[] = {
        {0, 3, false, "frame1:102000000@3 skipped"},
        {100, 3, true, "frame1:102000000@3 skipped"},                 // inside the last sound block
        {8192 + 18 + 100, 2, true, "frame1:102000000@3 skipped cut"}, // inside a JPEG
    };
    for (const Case& c : cases) {
        // Cuts a copy, so that each case is measured from the complete recording and not from the
        // one cut before.
        AsdBuilder cut = builder;
        cut.Truncate(builder.Size() - c.cutBytes);
        const std::string path = TempPath("walk_skip_cut.asd");
        ASSERT_TRUE(cut.Write(path));
        Recorder skipper;
        skipper.readsMedia = false;
        std::string error;
        const auto result = asd::WalkRecording(path, skipper, error);
        ASSERT_TRUE(result) << error;
        std::vector<std::string> want = expected;
        // The last frame is the only delivery that a cut can change here; everything before it
        // must stay the same.
        want.back() = c.lastFrame;
        EXPECT_EQ(skipper.seen, want) << c.cutBytes;
        // A frame cut inside its JPEG still counts here, so all three cases give 3.
        EXPECT_EQ(result->frames, 3);
        EXPECT_EQ(result->wholeFrames, c.wholeFrames) << c.cutBytes;
        EXPECT_EQ(result->cutAt.has_value(), c.cut) << c.cutBytes;
    }
}

TEST(RecordingWalk, NamesWhyAFileIsNotARecording) {
    const std::string path = TempPath("walk_short.asd");
    ASSERT_TRUE(AsdBuilder().Write(path));
    // Leaves 10 bytes, less than a header, so the walk has to fail before any record.
    std::filesystem::resize_file(path, 10);
    Recorder recorder;
    std::string error;
    EXPECT_FALSE(asd::WalkRecording(path, recorder, error));
    EXPECT_EQ(error, "shorter than the 28-byte header");
    EXPECT_FALSE(asd::WalkRecording(TempPath("walk_missing.asd"), recorder, error));
    EXPECT_EQ(error, "cannot open: No such file or directory");
    const std::string folder = TempPath("walk_folder.asd");
    // Does not fail when the folder is left from an earlier run, so the test can be repeated.
    std::filesystem::create_directories(folder);
    // On Linux a folder can be opened for reading like a file, so it gets a message of its own and
    // not the one about opening.
    EXPECT_FALSE(asd::WalkRecording(folder, recorder, error));
    EXPECT_EQ(error, "a folder, not a recording");
}

} // namespace
