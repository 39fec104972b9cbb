/*
 * Writes sample cards into fresh folders and checks them from the raw bytes, without going through
 * a recording reader. Two cards from separate calls are compared file by file, then each recording
 * of the first is walked chunk by chunk, and its index and settings file are checked. A last test
 * blocks one folder at a time to see the error text. WriteSampleCard returns an empty string on
 * success and a message otherwise.
 */
#include "asd_format.h"
#include "le_bytes.h"
#include "sample_card.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// The buffer takes its size from the file system first, so a read that comes up short sets the
// stream's fail state and is reported with the path.
std::vector<std::uint8_t> ReadAll(const fs::path& path) {
    std::vector<std::uint8_t> bytes(fs::file_size(path));
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(in) << path;
    return bytes;
}

// The folder is removed but not made again, so the caller or the card writer has to create it.
// ASD_TEST_TMP, when set, replaces the system's temporary folder.
fs::path FreshDir(const char* name) {
    const char* tmp = std::getenv("ASD_TEST_TMP");
    fs::path dir = fs::path(tmp ? tmp : fs::temp_directory_path().c_str()) / name;
    fs::remove_all(dir);
    return dir;
}

// Whole seconds are enough here, as the recordings are expected 60 seconds apart.
std::int64_t ModificationTime(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0);
    return st.st_mtim.tv_sec;
}

// Two cards written by separate runs hold the same files, bytes and times.
void ExpectSameCards(const fs::path& a, const fs::path& b) {
    // The count keeps an empty or incomplete card from passing as equal, since the loop would then
    // have little or nothing to compare.
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(a)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const fs::path other = b / fs::relative(entry.path(), a);
        SCOPED_TRACE(other.string());
        EXPECT_EQ(ReadAll(entry.path()), ReadAll(other));
        EXPECT_EQ(ModificationTime(entry.path()), ModificationTime(other));
        ++files;
    }
    EXPECT_EQ(files, 6u); // three recordings, recinfo, recinfo.bak, basic_conf
}

// The two flags start true and are and-ed with each sample, so one bad value leaves them false for
// the rest of the walk.
struct Walk {
    std::map<std::uint16_t, int> chunks;
    std::map<int, int> frameHeights[2]; // per channel: height -> frames
    int largestGsensorSwing = 0;        // of Z from 1 g
    bool gsensorInRange = true;
    bool gpsHoursValid = true;
    std::uint32_t brokenLinks = 0;
};

// Walks the chunk stream forwards, checking every back-pointer on the way.
Walk WalkRecording(const std::vector<std::uint8_t>& b) {
    Walk walk;
    // The first chunk follows the 82 header bytes, and its back-pointer must be 0 because nothing
    // comes before it.
    std::size_t at = 82;
    std::uint32_t previous = 0;
    // A chunk length that runs past the end leaves the position beyond the size, and a single
    // stray byte leaves it short of the size; the check after the loop catches both.
    while (at + 2 <= b.size()) {
        const std::uint16_t tag = U16At(b, at);
        walk.brokenLinks += U32At(b, at + 2) != previous ? 1 : 0;
        previous = static_cast<std::uint32_t>(at);
        ++walk.chunks[tag];
        // Offsets count from just after the two-byte tag, so the four-byte back-pointer takes up
        // body + 0 to body + 3.
        const std::size_t body = at + 2;
        switch (tag) {
        case asd::TAG_VIDEO:
            // The channel byte indexes an array of two, so it has to be 0 or 1.
            ++walk.frameHeights[b.at(body + 8)][U16At(b, body + 6)];
            // The length at body + 12 covers the image data after the 24 fixed bytes: with 1000
            // bytes of data the next chunk starts 2 + 24 + 1000 = 1026 bytes on.
            at = body + 24 + U32At(b, body + 12);
            break;
        case asd::TAG_GSENSOR:
            for (std::size_t axis = 4; axis <= 8; axis += 2) {
                const int v = S16At(b, body + axis);
                walk.gsensorInRange = walk.gsensorInRange && v >= -4000 && v <= 4000;
            }
            // A reading of 1024 counts as rest, so 1100 gives a swing of 76 and 2600 gives 1576.
            walk.largestGsensorSwing =
                std::max(walk.largestGsensorSwing, std::abs(S16At(b, body + 6) - 1024));
            at = body + 20;
            break;
        case asd::TAG_GPS:
            walk.gpsHoursValid = walk.gpsHoursValid && S32At(b, body + 80) <= 23;
            at = body + 92;
            break;
        case asd::TAG_SOUND:
            at = body + 16 + 8192;
            break;
        // Without a known tag there is no way to tell where the next chunk starts, so the walk
        // stops with the counts so far.
        default:
            ADD_FAILURE() << "unknown tag at " << at;
            return walk;
        }
    }
    EXPECT_EQ(at, b.size()) << "the last chunk is cut short";
    return walk;
}

// Writing a card takes seconds, so one test writes two and checks both what they hold
// and that they are the same.
TEST(SampleCard, SameCardEveryRunWithRecordingsIndexAndSettings) {
    const fs::path card = FreshDir("card-a"), again = FreshDir("card-b");
    ASSERT_EQ(asdgen::WriteSampleCard(card.string()), "");
    ASSERT_EQ(asdgen::WriteSampleCard(again.string()), "");
    ExpectSameCards(card, again);

    std::int64_t previousTime = 0;
    for (int i = 0; i < asdgen::kSampleCardRecordings; ++i) {
        const int number = asdgen::kSampleCardFirstFileNumber + i;
        const fs::path path = card / "data" / asdgen::SampleRecordingName(number);
        SCOPED_TRACE(path.string());
        // The file number is read from the fourth character on.
        EXPECT_EQ(std::atoi(path.filename().string().substr(3, 8).c_str()), number);
        const std::int64_t time = ModificationTime(path);
        if (i > 0) {
            // Each recording's file time must lie exactly one minute after the one before it.
            EXPECT_EQ(time - previousTime, 60);
        }
        previousTime = time;

        const auto b = ReadAll(path);
        // This has to stop the test, because the checks below index straight into the header.
        ASSERT_GT(b.size(), 82u);
        EXPECT_EQ(b[0], 17);
        EXPECT_EQ(b[1], 8);
        EXPECT_EQ(U32At(b, 8), 600u);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[42])), "DEMO 4821");
        // The last recording alone carries a password: its flag byte at 29 is 1 and the text at 32
        // is filled in.
        const bool last = i == asdgen::kSampleCardRecordings - 1;
        EXPECT_EQ(b[29], last ? 1 : 0);
        EXPECT_STREQ(reinterpret_cast<const char*>(&b[32]), last ? "2580" : "");

        const Walk walk = WalkRecording(b);
        EXPECT_EQ(walk.brokenLinks, 0u);
        // The 600 frames match the count in the header at offset 8 and split into 300 for each
        // channel.
        EXPECT_EQ(walk.chunks.at(asd::TAG_VIDEO), 600);
        EXPECT_EQ(walk.chunks.at(asd::TAG_GPS), 20);
        EXPECT_EQ(walk.chunks.at(asd::TAG_GSENSOR), 61);
        EXPECT_EQ(walk.chunks.at(asd::TAG_SOUND), 79);
        EXPECT_EQ(walk.frameHeights[1].at(480), 300);
        // The middle recording has 240-line frames on channel 0, which covers a change of picture
        // size between files.
        EXPECT_EQ(walk.frameHeights[0].at(i == 1 ? 240 : 480), 300);
        EXPECT_TRUE(walk.gsensorInRange);
        EXPECT_TRUE(walk.gpsHoursValid);
        // Only the event recording holds the bump.
        if (i == 1) {
            EXPECT_GT(walk.largestGsensorSwing, 1500);
        } else {
            EXPECT_LT(walk.largestGsensorSwing, 200);
        }
    }

    const auto index = ReadAll(card / "data" / "recinfo");
    // 760 bytes is the long form of the index, with entries for file numbers 0 to 749 starting at
    // byte 8.
    ASSERT_EQ(index.size(), 760u);
    EXPECT_LE(U32At(index, 0), 750u);
    EXPECT_LE(U32At(index, 4), 200u);
    EXPECT_EQ(index[8 + 22], 0x81); // EVENT01-GSENSOR
    EXPECT_EQ(index[8 + 23], 0x02); // EVENT02-BUTTON
    // The first recording is no event, so its entry stays 0.
    EXPECT_EQ(index[8 + 21], 0);
    EXPECT_EQ(ReadAll(card / "data" / "recinfo.bak"), index);

    const auto conf = ReadAll(card / "configs" / "basic_conf");
    EXPECT_EQ(std::string(conf.begin(), conf.end()),
              "RESOLUTION : 32\nQPVAL : 4\nGSENSOR : 2\nUSEAUDIO : 0\nPRERECTIME : 3\n"
              "USEPW : 1\nPW : 2580\nTZ : 14\nDST : 0\nSPUNIT : 0\nNUMOFVEHICLE : DEMO 4821\n"
              "USEGSENSOR : 1\nDISERASEBTN : 0\n");
}

// A folder of the card that cannot be made is reported by name, even when the other
// one can be made after it.
TEST(SampleCard, AFolderThatCannotBeMadeIsReported) {
    for (const char* blocked : {"data", "configs"}) {
        // Starting over in each round removes the blocking file of the round before, so one folder
        // is blocked at a time.
        const fs::path card = FreshDir("card-blocked");
        fs::create_directories(card);
        std::ofstream(card / blocked) << "a file where the folder should be";
        const std::string error = asdgen::WriteSampleCard(card.string());
        EXPECT_NE(error.find("could not create the folder " + (card / blocked).string()),
                  std::string::npos)
            << error;
    }
}

} // namespace
