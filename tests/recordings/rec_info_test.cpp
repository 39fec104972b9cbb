/*
 * Checks how the card's index of events is read and turned into labels. A recording's name gives a
 * file number, the number picks one byte of the index, and that byte gives the source and number
 * of an event, which EventText words. Decode accepts an index only by its size and two header
 * values, and Load adds the choice between the index and its backup. Both replace the table held
 * before, so labels never outlive the index they came from.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "fake_drives.h"
#include "rec_info.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// An index file of `size` bytes with header values a and b and the given entry bytes.
Bytes Index(std::size_t size, std::uint32_t a, std::uint32_t b,
            std::vector<std::pair<int, std::uint8_t>> entries = {}) {
    // A size below 8 has no room for the header, so the loop then writes nothing. Entries are not
    // checked: 8 + number must lie below size.
    Bytes bytes(size, 0);
    for (int i = 0; i < 4 && 8u <= size; ++i) {
        // Low byte first: 751 is 0x2EF and becomes EF 02 00 00.
        bytes[i] = static_cast<std::uint8_t>(a >> (8 * i));
        bytes[4 + i] = static_cast<std::uint8_t>(b >> (8 * i));
    }
    for (const auto& [number, value] : entries) {
        bytes[8 + number] = value;
    }
    return bytes;
}

void WriteFile(const fs::path& file, const Bytes& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

std::string Label(const CRecInfo& info, const char* name) {
    return CRecInfo::EventText(info.Lookup(name));
}

TEST(RecInfoTest, FileNumberIsReadFromTheFourthCharacterAsAtoiReadsIt) {
    // A name without a fourth character gives 0, and so does "rec_0012.asd", whose underscore is
    // no digit. As with atoi, a leading blank or sign is taken and the first other character ends
    // the number, so "abc 42x.asd" gives 42.
    struct Case {
        const char* name;
        int number;
    } cases[] = {
        {"REC0012.asd", 12},
        {"rec_0012.asd", 0},
        {"ab", 0},
        {"abc", 0},
        {"abc 42x.asd", 42},
        {"abc-5.asd", -5},
        {"abc+7.asd", 7},
        {"abc0000700.asd", 700},
        {"abc123456789.asd", 12345678}, // eight characters at most
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RecordingFileNumber(c.name), c.number) << c.name;
    }
}

TEST(RecInfoTest, EventTextNamesTheSourceAndNumber) {
    // The first value is the source, 1 for the G-sensor and 0 for the button. The number has at
    // least two digits but is not cut to two, as 127 shows.
    EXPECT_EQ(CRecInfo::EventText({1, 3}), "EVENT03-GSENSOR");
    EXPECT_EQ(CRecInfo::EventText({0, 12}), "EVENT12-BUTTON");
    EXPECT_EQ(CRecInfo::EventText({0, 127}), "EVENT127-BUTTON");
    // Number 0 means no event, whatever the source says.
    EXPECT_EQ(CRecInfo::EventText({1, 0}), "");
}

TEST(RecInfoTest, DecodesBothFormsAndRefusesEverythingElse) {
    // The cases fix the edges. 100 bytes hold entries 0 to 89 and 760 bytes hold 0 to 749; other
    // sizes such as 99, 101 and 700 are refused. The header values may be at most 750 and 200, so
    // 751 and 201 fail, as does 0xFFFFFFFF, which would pass as -1 in a signed comparison.
    struct Case {
        const char* what;
        Bytes bytes;
        bool valid;
        const char* name;
        // An index that is refused must give no label, even where its entry byte holds an event.
        const char* label;
    } cases[] = {
        {"short form", Index(100, 0, 0, {{5, 0x83}}), true, "REC0005.asd", "EVENT03-GSENSOR"},
        {"short form has 90 entries", Index(100, 0, 0, {{89, 0x01}}), true, "REC0089.asd",
         "EVENT01-BUTTON"},
        {"short form: number 90 has none", Index(100, 0, 0, {{90, 0x01}}), true, "REC0090.asd", ""},
        {"long form", Index(760, 0, 0, {{700, 0x0C}}), true, "REC0700.asd", "EVENT12-BUTTON"},
        {"long form, last entry", Index(760, 0, 0, {{749, 0x85}}), true, "REC0749.asd",
         "EVENT05-GSENSOR"},
        {"number 750 is outside", Index(760, 0, 0, {{749, 0x85}}), true, "REC0750.asd", ""},
        {"source without event", Index(100, 0, 0, {{3, 0x80}}), true, "REC0003.asd", ""},
        {"no digits: entry 0", Index(100, 0, 0, {{0, 0x81}}), true, "RECORD.asd",
         "EVENT01-GSENSOR"},
        {"limits still valid", Index(100, 750, 200, {{1, 0x02}}), true, "REC0001.asd",
         "EVENT02-BUTTON"},
        {"A out of range", Index(100, 751, 0, {{1, 0x02}}), false, "REC0001.asd", ""},
        {"B out of range", Index(760, 0, 201, {{1, 0x02}}), false, "REC0001.asd", ""},
        {"A compared unsigned", Index(100, 0xFFFFFFFF, 0, {{1, 0x02}}), false, "REC0001.asd", ""},
        {"99 bytes", Index(99, 0, 0, {{1, 0x02}}), false, "REC0001.asd", ""},
        {"101 bytes", Index(101, 0, 0, {{1, 0x02}}), false, "REC0001.asd", ""},
        {"700 bytes", Index(700, 0, 0, {{1, 0x02}}), false, "REC0001.asd", ""},
        {"4 bytes", Bytes(4, 0), false, "REC0001.asd", ""},
        {"empty", Bytes(), false, "REC0000.asd", ""},
    };
    for (const Case& c : cases) {
        CRecInfo info;
        EXPECT_EQ(info.Decode(c.bytes), c.valid) << c.what;
        EXPECT_EQ(Label(info, c.name), c.label) << c.what;
    }
}

TEST(RecInfoTest, AShortLongFormFileGivesNoLabelsBeyondItsEnd) {
    // 720 - 8 leaves 712 entries, so number 711 is the last byte of the file and 712 is already
    // past it. The size is accepted although it is short of 760.
    Bytes bytes = Index(720, 0, 0, {{711, 0x07}});
    CRecInfo info;
    ASSERT_TRUE(info.Decode(bytes));
    EXPECT_EQ(Label(info, "REC0711.asd"), "EVENT07-BUTTON");
    EXPECT_EQ(Label(info, "REC0712.asd"), "");
    // A decode after a valid one starts from an empty table.
    EXPECT_FALSE(info.Decode(Bytes(10, 0)));
    EXPECT_EQ(Label(info, "REC0711.asd"), "");
}

TEST(RecInfoTest, LoadFallsBackToTheBackupOnlyWhenTheIndexIsInvalid) {
    // Each index holds a different event number for file 1, from 1 to 4, so the label tells which
    // file was read.
    const Bytes main = Index(100, 0, 0, {{1, 0x81}});
    const Bytes backup = Index(760, 0, 0, {{1, 0x02}});
    const Bytes invalid = Index(100, 751, 0, {{1, 0x03}});
    // 300 bytes fit neither form, so this one is refused for its size and not for its header.
    const Bytes odd = Index(300, 0, 0, {{1, 0x04}});
    struct Case {
        const char* what;
        // nullopt leaves the file out altogether, which is not the same as an invalid one: a
        // missing index does not lead to the backup.
        std::optional<Bytes> recinfo;
        std::optional<Bytes> bak;
        const char* label;
    } cases[] = {
        {"valid index", main, backup, "EVENT01-GSENSOR"},
        {"invalid index, valid backup", invalid, backup, "EVENT02-BUTTON"},
        {"odd-sized index, valid backup", odd, backup, "EVENT02-BUTTON"},
        {"missing index: backup not read", std::nullopt, backup, ""},
        {"invalid index, no backup", invalid, std::nullopt, ""},
        {"invalid index and backup", invalid, invalid, ""},
    };
    for (const Case& c : cases) {
        const fs::path folder = fake::TestFolder();
        if (c.recinfo) {
            WriteFile(folder / "recinfo", *c.recinfo);
        }
        if (c.bak) {
            WriteFile(folder / "recinfo.bak", *c.bak);
        }
        CRecInfo info;
        // If this entry survived the load, the cases that expect no label would show
        // "EVENT127-BUTTON".
        info.Decode(Index(100, 0, 0, {{1, 0x7F}})); // a load starts from an empty table
        info.Load(folder);
        EXPECT_EQ(Label(info, "REC0001.asd"), c.label) << c.what;
    }
}

} // namespace
