// The reader on small recordings made by asdgen: forward walks with their
// resynchronisation and validity rules, backward walks through back-pointers,
// short and cut files, and the restart at offset 28.
#include "asd_builder.h"
#include "asd_walk.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using asdgen::AsdBuilder;

std::string TempPath(const std::string& name) {
    // ASD_TEST_TMP chooses the folder, with /tmp as the default. A file of the same name is
    // overwritten, so tests that could run side by side need different names.
    const char* dir = std::getenv("ASD_TEST_TMP");
    return (std::filesystem::path(dir ? dir : "/tmp") / name).string();
}

// Records each chunk of a walk as a short word.
class Recorder : public asd::ChunkVisitor {
public:
    std::vector<std::string> seen;
    void OnVideo(const asd::VideoFrameHeader& h, const std::uint8_t*, std::uint32_t n) override {
        // Records the byte count handed over, not the one in the header, so a cut frame shows up
        // as shorter.
        seen.push_back("video" + std::to_string(h.channel) + ":" + std::to_string(n));
    }
    void OnOversizedVideo(const asd::VideoFrameHeader&) override { seen.push_back("oversized"); }
    void OnBadVideo(const asd::VideoFrameHeader&) override { seen.push_back("badvideo"); }
    void OnSound(const asd::SoundBlockHeader&, const asd::SoundBlock& b) override {
        // Byte 1 is the marker that Block sets, which tells one sound block from another.
        seen.push_back("sound:" + std::to_string(b[1]));
    }
    void OnGps(const asd::GpsRecord& r) override {
        seen.push_back(std::string("gps:") + r.latitude + r.latitudeHemisphere);
    }
    void OnGSensor(const asd::GSensorSample& s) override {
        seen.push_back("g:" + std::to_string(s.x) + "," + std::to_string(s.y) + "," +
                       std::to_string(s.z));
    }
    void OnDroppedGSensor(const asd::GSensorSample&) override { seen.push_back("dropped"); }
    // Unknown tags are counted apart from the seen list, so a case can check how many steps a
    // resynchronisation took.
    void OnUnknownTag(std::uint16_t) override { ++unknown; }
    int unknown = 0;
};

std::vector<std::uint8_t> Jpeg(std::size_t n) {
    // The walks count or step over frame bodies without decoding them, so filler will do. Two
    // filler bytes read as a tag are an unknown one, which the resynchronisation counts below rely
    // on.
    return std::vector<std::uint8_t>(n, 0x55);
}

struct WalkCase {
    // Names both the recording's file and the test, so it may hold only letters, digits and
    // underscores, as GoogleTest requires, and must be unique among the cases.
    const char* name;
    std::function<void(AsdBuilder&)> build;
    std::vector<std::string> expected;
    int unknownTags = 0;
    // Most cases run to the end of the file; one that stops for another reason names it here.
    asd::WalkEnd end = asd::WalkEnd::EndOfFile;
};

class ForwardWalk : public testing::TestWithParam<WalkCase> {};

TEST_P(ForwardWalk, SeesTheChunksInOrder) {
    const WalkCase& c = GetParam();
    AsdBuilder builder({.version = 6});
    c.build(builder);
    const std::string path = TempPath(std::string(c.name) + ".asd");
    ASSERT_TRUE(builder.Write(path));

    asd::AsdReader reader;
    ASSERT_EQ(reader.Open(path.c_str()), asd::AsdReader::OpenStatus::Opened);
    ASSERT_TRUE(reader.HasSupportedFormat());
    Recorder recorder;
    // The reason for stopping is checked as well as the chunks, since a walk that stopped too soon
    // could have seen the same ones.
    EXPECT_EQ(asd::WalkForward(reader, recorder), c.end);
    EXPECT_EQ(recorder.seen, c.expected);
    EXPECT_EQ(recorder.unknown, c.unknownTags);
}

asd::SoundBlock Block(std::uint8_t marker) {
    asd::SoundBlock b{};
    b[1] = marker;
    return b;
}

asdgen::GpsFix Fix(const char* latitude, int hour = 12) {
    asdgen::GpsFix fix;
    fix.latitude = latitude;
    fix.hour = hour;
    return fix;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ForwardWalk,
    testing::Values(WalkCase{"every_kind",
                             [](AsdBuilder& b) {
                                 b.Video(1, 100, 0, Jpeg(10));
                                 b.Sound(Block(7));
                                 b.Gps(Fix("37.5"));
                                 // The builder takes x, z, y while the recorder prints x, y, z, so
                                 // 1, 3, 2 here is expected as "g:1,2,3".
                                 b.GSensor(1, 3, 2);
                                 b.Video(0, 100, 66000, Jpeg(20));
                             },
                             {"video1:10", "sound:7", "gps:37.5N", "g:1,2,3", "video0:20"}},
                    WalkCase{"half_height_and_narrow_frames_accepted",
                             [](AsdBuilder& b) {
                                 // Half the height or half the width alone passes the header
                                 // check; the next case halves both, 320 by 240, and is refused.
                                 b.Video(0, 1, 0, Jpeg(4), 640, 240);
                                 b.Video(0, 1, 0, Jpeg(5), 320, 480);
                             },
                             {"video0:4", "video0:5"}},
                    // A bad header's length is not trusted: the walk resynchronises in 2-byte steps
                    // through its data and finds the next chunk.
                    WalkCase{"bad_header_resynchronises",
                             [](AsdBuilder& b) {
                                 // The filler after the two bad headers is 8 and 6 bytes, stepped
                                 // through as 4 + 3 = 7 unknown tags. The second header is bad for
                                 // its channel, 2.
                                 b.Video({.channel = 0, .width = 320, .height = 240}, Jpeg(8));
                                 b.Video({.channel = 2}, Jpeg(6));
                                 b.GSensor(5, 5, 5);
                             },
                             {"badvideo", "badvideo", "g:5,5,5"},
                             7},
                    WalkCase{
                        "unknown_tags_skipped_two_bytes_at_a_time",
                        [](AsdBuilder& b) {
                            b.GSensor(1, 1, 1);
                            // Six bytes make three unknown tags. The count is even, so the
                            // two-byte steps land exactly on the next chunk.
                            b.Raw(std::vector<std::uint8_t>{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC});
                            b.GSensor(2, 2, 2);
                        },
                        {"g:1,1,1", "g:2,2,2"},
                        3},
                    WalkCase{"gsensor_limits",
                             [](AsdBuilder& b) {
                                 // The limits are inclusive: 4000 and -4000 pass, while one axis
                                 // at 4001 or -4001 drops the whole sample. The walk goes on after
                                 // a dropped one.
                                 b.GSensor(4000, -4000, 4000);
                                 b.GSensor(4001, 0, 0);
                                 b.GSensor(0, 0, -4001);
                             },
                             {"g:4000,4000,-4000", "dropped", "dropped"}},
                    WalkCase{"gps_hour_24_ends_the_file",
                             [](AsdBuilder& b) {
                                 // Hour 23 is the last one accepted. The record with hour 24 is
                                 // not reported, and the G-sensor sample after it is not reached.
                                 b.Gps(Fix("1.0", 23));
                                 b.Gps(Fix("2.0", 24));
                                 b.GSensor(1, 1, 1);
                             },
                             {"gps:1.0N"},
                             0,
                             asd::WalkEnd::GpsHour},
                    // Longer than the reader holds but inside the file: skipped by its length.
                    WalkCase{"oversized_frame_inside_the_file_skipped",
                             [](AsdBuilder& b) {
                                 b.Video(1, 1, 0, Jpeg(asd::kMaxJpegSize + 1));
                                 b.GSensor(3, 3, 3);
                             },
                             {"oversized", "g:3,3,3"}},
                    WalkCase{"oversized_length_past_the_end_is_a_bad_header",
                             [](AsdBuilder& b) {
                                 // The header claims 200000 bytes where 4 follow. Skipping by that
                                 // length would leave the file, so the walk steps through the 4
                                 // bytes as two unknown tags and still finds the sample.
                                 b.Video({.channel = 1, .jpegLength = 200000}, Jpeg(4));
                                 b.GSensor(3, 3, 3);
                             },
                             {"badvideo", "g:3,3,3"},
                             2},
                    WalkCase{"cut_body_ends_the_file",
                             [](AsdBuilder& b) {
                                 b.GSensor(1, 1, 1);
                                 b.Video(1, 1, 0, Jpeg(100));
                                 // Cuts the frame's 100 bytes to 50. The visitor still gets the
                                 // frame with the bytes that are there, and the walk ends as at a
                                 // normal end of file.
                                 b.Truncate(b.Size() - 50);
                             },
                             {"g:1,1,1", "video1:50"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AsdReader, ShortAndMissingFiles) {
    AsdBuilder builder;
    // Too few bytes for a header. Open reports this apart from a missing file and leaves the
    // reader closed.
    builder.Truncate(27);
    const std::string shortPath = TempPath("short.asd");
    ASSERT_TRUE(builder.Write(shortPath));
    asd::AsdReader reader;
    EXPECT_EQ(reader.Open(shortPath.c_str()), asd::AsdReader::OpenStatus::ShortHeader);
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(reader.Open(TempPath("missing.asd").c_str()), asd::AsdReader::OpenStatus::CannotOpen);
}

// The position the reader counts matches the file through whole, cut and failed reads
// and moves past the end.
TEST(AsdReader, PositionFollowsReadsAndMoves) {
    AsdBuilder builder({.version = 6});
    builder.GSensor(1, 1, 1);
    builder.Video(1, 1, 0, Jpeg(100));
    builder.Truncate(builder.Size() - 50);
    const std::string path = TempPath("position.asd");
    ASSERT_TRUE(builder.Write(path));
    const auto end = static_cast<std::int64_t>(builder.Size());
    asd::AsdReader reader;
    ASSERT_EQ(reader.Open(path.c_str()), asd::AsdReader::OpenStatus::Opened);
    const auto header = static_cast<std::int64_t>(asd::kAsdHeaderSize);
    EXPECT_EQ(reader.Position(), header);
    std::uint16_t tag = 0;
    ASSERT_TRUE(reader.ReadTag(tag));
    asd::GSensorSample sample;
    reader.ReadGSensor(sample);
    // A chunk is a two-byte tag followed by its body, so the video chunk starts one tag and one
    // sample after the header.
    const std::int64_t video = header + 2 + static_cast<std::int64_t>(asd::kGsensorSampleSize);
    EXPECT_EQ(reader.Position(), video);
    ASSERT_TRUE(reader.ReadTag(tag));
    // TagOffset gives where the last tag began, while Position has already moved two bytes past
    // it.
    EXPECT_EQ(reader.TagOffset(), video);
    asd::VideoFrameHeader frame;
    reader.ReadVideoHeader(frame);
    // A body cut by the end of the file still returns Read, so the status alone doesn't tell a
    // caller that bytes are missing.
    EXPECT_EQ(reader.ReadJpeg(frame), asd::AsdReader::JpegStatus::Read);
    EXPECT_EQ(reader.Position(), end) << "a cut read stops at the end";
    EXPECT_FALSE(reader.ReadTag(tag));
    EXPECT_EQ(reader.Position(), end);
    EXPECT_FALSE(reader.MoveTo(end + 10));
    EXPECT_EQ(reader.Position(), end);
    // After a failed read and a failed move the reader must still be usable: moving back into the
    // file makes tags readable again.
    ASSERT_TRUE(reader.MoveTo(video));
    ASSERT_TRUE(reader.ReadTag(tag));
    EXPECT_EQ(tag, asd::TAG_VIDEO);
    EXPECT_EQ(reader.Position(), video + 2);
}

TEST(AsdReader, HeaderChecks) {
    struct Case {
        std::uint8_t magic, version;
        bool supported;
    };
    // Magic 17 with versions 5 to 8 is supported. The cases take both ends of that range, the
    // version just outside each, and a wrong magic.
    for (const Case& c : {Case{17, 5, true}, Case{17, 8, true}, Case{17, 4, false},
                          Case{17, 9, false}, Case{18, 6, false}}) {
        AsdBuilder builder({.magic = c.magic, .version = c.version, .frameCount = 1234});
        const std::string path = TempPath("header.asd");
        ASSERT_TRUE(builder.Write(path));
        asd::AsdReader reader;
        // Open succeeds on an unsupported format too, with the header filled in, so a caller has
        // to ask HasSupportedFormat before it walks the chunks.
        ASSERT_EQ(reader.Open(path.c_str()), asd::AsdReader::OpenStatus::Opened);
        EXPECT_EQ(reader.HasSupportedFormat(), c.supported)
            << int(c.magic) << "/" << int(c.version);
        EXPECT_EQ(reader.Header().frameCount, 1234u);
    }
}

TEST(AsdReader, VehicleInfoTextsAreTerminated) {
    AsdBuilder builder({.version = 8,
                        .vehicle = {.speedUnit = 1,
                                    .passwordFlag = 1,
                                    .password = "0123456789",
                                    .vehicleNumber = std::string(40, 'V')}});
    const std::string path = TempPath("info.asd");
    ASSERT_TRUE(builder.Write(path));
    asd::AsdReader reader;
    ASSERT_EQ(reader.Open(path.c_str()), asd::AsdReader::OpenStatus::Opened);
    asd::VehicleInfoBlock info;
    // Read straight after Open, before anything else moves the position.
    reader.ReadVehicleInfo(info);
    EXPECT_EQ(info.speedUnit, 1);
    EXPECT_STREQ(asd::SpeedUnitText(info.speedUnit), "MPH");
    // A unit number without a text gives an empty string, not null.
    EXPECT_STREQ(asd::SpeedUnitText(3), "");
    EXPECT_EQ(info.passwordFlag, 1);
    EXPECT_STREQ(info.password, "0123456789");
    // The 40 characters written come back as 39, because the field's last place is kept for the
    // terminator. The ten-character password fits whole.
    EXPECT_EQ(std::string(info.vehicleNumber), std::string(39, 'V'));
}

// Backward: each chunk's back-pointer leads to the one before it, down to 0.
TEST(AsdReader, BackwardWalkFollowsBackPointers) {
    AsdBuilder builder({.version = 8});
    // A braced list is evaluated from left to right, so the chunks are written, and their offsets
    // stored, in file order.
    std::vector<std::uint32_t> offsets = {builder.Video(1, 1, 0, Jpeg(10)), builder.Sound(Block(1)),
                                          builder.Gps(Fix("3")), builder.GSensor(1, 1, 1),
                                          builder.Video(0, 1, 0, Jpeg(12))};
    EXPECT_EQ(offsets.front(), asd::kV8StreamOffset);
    const std::string path = TempPath("backward.asd");
    ASSERT_TRUE(builder.Write(path));

    asd::AsdReader reader;
    ASSERT_EQ(reader.Open(path.c_str()), asd::AsdReader::OpenStatus::Opened);
    ASSERT_TRUE(reader.MoveTo(offsets.back()));
    std::vector<std::uint32_t> visited;
    for (;;) {
        // Taken before the tag is read, because reading it moves the position on by two.
        visited.push_back(static_cast<std::uint32_t>(reader.Position()));
        std::uint16_t tag = 0;
        ASSERT_TRUE(reader.ReadTag(tag));
        // Each chunk is read in full because its back-pointer becomes known only by reading the
        // body. The last branch takes any other tag for a G-sensor sample, which holds for the
        // four kinds written here.
        if (tag == asd::TAG_VIDEO) {
            asd::VideoFrameHeader h;
            reader.ReadVideoHeader(h);
            reader.ReadJpeg(h);
        } else if (tag == asd::TAG_SOUND) {
            asd::SoundBlockHeader h;
            reader.ReadSound(h);
        } else if (tag == asd::TAG_GPS) {
            asd::GpsRecord r;
            reader.ReadGps(r);
        } else {
            asd::GSensorSample s;
            reader.ReadGSensor(s);
        }
        // The first chunk's back-pointer is 0. The test comes before the move, which would
        // otherwise lead to the file header instead of a chunk.
        if (reader.LastBackPointer() == 0) {
            break;
        }
        reader.MoveToLastBackPointer();
    }
    EXPECT_EQ(visited, std::vector<std::uint32_t>(offsets.rbegin(), offsets.rend()));
}

// Backward resynchronisation scans one byte at a time below the last back-pointer.
TEST(AsdReader, BackwardScanStepsOneByte) {
    AsdBuilder builder({.version = 6});
    builder.GSensor(1, 1, 1);
    const std::string path = TempPath("scan.asd");
    ASSERT_TRUE(builder.Write(path));
    asd::AsdReader reader;
    ASSERT_EQ(reader.Open(path.c_str()), asd::AsdReader::OpenStatus::Opened);
    std::uint16_t tag = 0;
    ASSERT_TRUE(reader.ReadTag(tag));
    asd::GSensorSample s;
    reader.ReadGSensor(s); // back-pointer 0: the scan starts there
    // The first scan lands on the back-pointer itself, 0. The second would step to -1, so it
    // returns false and leaves the reader where no tag can be read.
    EXPECT_TRUE(reader.ScanBackward());
    EXPECT_EQ(reader.Position(), 0);
    EXPECT_FALSE(reader.ScanBackward()); // below the start: the next tag read fails
    EXPECT_FALSE(reader.ReadTag(tag));
}

// A version-8 restart at offset 28 passes over the info block to the first chunk.
TEST(AsdReader, RestartAt28OnVersion8) {
    AsdBuilder builder({.version = 8, .vehicle = {.vehicleNumber = "AB 1234"}});
    builder.GSensor(9, 9, 9);
    const std::string path = TempPath("restart.asd");
    ASSERT_TRUE(builder.Write(path));
    asd::AsdReader reader;
    ASSERT_EQ(reader.Open(path.c_str()), asd::AsdReader::OpenStatus::Opened);
    ASSERT_TRUE(reader.Restart());
    // Restart goes to the info block, not to the first chunk as kV8StreamOffset would.
    EXPECT_EQ(reader.Position(), 28);
    Recorder recorder;
    asd::WalkForward(reader, recorder);
    EXPECT_EQ(recorder.seen, std::vector<std::string>{"g:9,9,9"});
    // The walk crosses the info block in two-byte steps, 27 unknown tags for 54 bytes. This works
    // only while no pair of bytes in the block equals a known tag, so other vehicle texts could
    // change the result.
    EXPECT_EQ(recorder.unknown, 27);
}

} // namespace
