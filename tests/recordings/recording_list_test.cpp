/*
 * Exercises the recording list against real files: folders are filled with stamped files, listed
 * into a list and a cursor, and both results are compared. Names are then looked up in a
 * hand-written sorted list to see where the cursor lands. The last test feeds invented mount lines
 * and a made-up sysfs tree to the drive table and checks which data folder comes out.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <fstream>

#include "fake_drives.h"
#include "recording_list.h"

namespace {

namespace fs = std::filesystem;

// Makes a file whose modification time is the given local time.
void MakeFile(const fs::path& file, int year, int month, int day, int hour, int minute,
              int second) {
    std::ofstream(file, std::ios::binary) << "x";
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving applies on that date; zero
    // would shift summer times by an hour in zones that have it.
    local.tm_isdst = -1;
    const timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

// GoogleTest builds a new fixture object for each test, so the list and cursor start from their
// defaults every time.
class RecordingListTest : public testing::Test {
protected:
    fs::path folder = fake::TestFolder();
    RecordingList list;
    PlaylistCursor cursor;
};

TEST_F(RecordingListTest, ListsAsdFilesInRecordTimeOrderWithTheirLabels) {
    MakeFile(folder / "REC0001.asd", 2024, 3, 5, 9, 0, 0);
    MakeFile(folder / "REC0002.ASD", 2024, 3, 5, 8, 0, 0);
    MakeFile(folder / "REC0003.Asd", 2024, 3, 5, 10, 0, 0);
    MakeFile(folder / "REC0005.asd", 2024, 3, 5, 10, 0, 0); // same time: by name
    MakeFile(folder / "REC0004.asdx", 2024, 3, 5, 7, 0, 0);
    MakeFile(folder / "notes.txt", 2024, 3, 5, 7, 0, 0);
    // A folder whose name ends like a recording must stay out of the list, so the name alone is
    // not enough.
    fs::create_directory(folder / "REC0006.asd");
    // The lengths are passed explicitly because the data contains zero bytes, which would end a C
    // string early; 14 + 86 makes a 100-byte file.
    std::ofstream(folder / "recinfo", std::ios::binary)
        .write("\0\0\0\0\0\0\0\0\0\x83\0\0\0\x0C", 14)
        .write(std::string(86, '\0').data(), 86);
    // 7 lies outside the four files found, so reading 7 back shows that listing leaves the current
    // index alone.
    cursor.currentIndex = 7;

    ListDirectory(folder, list, cursor);
    const RecordingList expected = {
        {"REC0002.ASD", "2024-03-05 08:00:00", 0, 0},
        {"REC0001.asd", "2024-03-05 09:00:00", 1, 3},
        {"REC0003.Asd", "2024-03-05 10:00:00", 0, 0},
        {"REC0005.asd", "2024-03-05 10:00:00", 0, 12},
    };
    EXPECT_EQ(list, expected);
    EXPECT_EQ(EventLabel(list[1]), "EVENT03-GSENSOR");
    EXPECT_EQ(EventLabel(list[0]), "");
    EXPECT_EQ(cursor.fileCount, 4);
    EXPECT_EQ(cursor.directory, folder.string());
    EXPECT_EQ(cursor.currentIndex, 7);
}

TEST_F(RecordingListTest, AFolderWithoutRecordingsOrThatCannotBeReadGivesAnEmptyList) {
    // Stale contents show that a failed listing clears the old entries and count instead of
    // keeping them.
    list = {{"old.asd", "2020-01-01 00:00:00", 0, 0}};
    cursor.fileCount = 1;
    ListDirectory(folder / "missing", list, cursor);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(cursor.fileCount, 0);
    EXPECT_EQ(cursor.directory, (folder / "missing").string());

    MakeFile(folder / "a.txt", 2024, 1, 1, 0, 0, 0);
    ListDirectory(folder, list, cursor);
    EXPECT_TRUE(list.empty());
}

TEST_F(RecordingListTest, ADoubleClickedNameSetsItsPlaceInRecordTimeOrder) {
    const RecordingList sorted = {
        {"REC0009.asd", "2024-01-01 08:00:00", 0, 0},
        {"REC0001.asd", "2024-01-01 09:00:00", 0, 0},
        {"REC0005.asd", "2024-01-01 10:00:00", 0, 0},
        {"REC0001.asd", "2024-01-01 11:00:00", 0, 0},
    };
    struct Case {
        const char* name;
        bool chosen;
        int index;
    } cases[] = {
        {"REC0005.asd", true, 2}, {"REC0001.asd", true, 1}, // the first of that name
        {"", false, 3},           {"rec0005.asd", false, 3}, {"REC0007.asd", false, 3},
    };
    for (const Case& c : cases) {
        // The index starts at 3, so a refused name must leave 3 behind. Matching is exact: a name
        // differing in case is refused like an unknown one.
        PlaylistCursor at{4, 3, "d"};
        EXPECT_EQ(ChooseRecording(sorted, c.name, at), c.chosen) << c.name;
        EXPECT_EQ(at.currentIndex, c.index) << c.name;
    }
}

TEST_F(RecordingListTest, TheCardDataFolderIsOnTheLastRemovableDriveElseHome) {
    const fs::path sysfs = fake::MakeSysfs(folder / "sys");
    // The G mount stands before the E mount in this text and is still the one expected, so the
    // order of the lines does not decide.
    const DriveTable two =
        DriveTable::FromMountInfo(fake::MountLine("8:1", "/") + fake::MountLine("179:1", "/m/G") +
                                      fake::MountLine("8:17", "/m/E"),
                                  sysfs);
    EXPECT_EQ(FindCardDataDirectory(two), "/m/G/data");
    const DriveTable none = DriveTable::FromMountInfo(fake::MountLine("8:1", "/"), sysfs);
    EXPECT_EQ(FindCardDataDirectory(none), HomeFolder());
    EXPECT_EQ(FindCardDataDirectory(DriveTable::ForCard(folder)), fs::canonical(folder) / "data");
}

} // namespace
