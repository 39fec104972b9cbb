/*
 * Turns paths from a command line into the playlist and its cursor. A single folder is listed for
 * its recordings, while files are taken in the order given, as long as they lie in the first
 * file's folder. Either way ListCommandLinePaths replaces the old list, sets the cursor to match
 * and returns the files it left out. LeftOutMessage then words the notice for one of those.
 */
#include "command_line_paths.h"
#include "fake_drives.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(CommandLinePaths, AFolderListsItsRecordingsAndFilesKeepTheirOrder) {
    const fs::path folder = fake::TestFolder();
    std::ofstream(folder / "b.asd") << "x";
    std::ofstream(folder / "a.ASD") << "x";
    std::ofstream(folder / "notes.txt") << "x";
    // The old entry and the cursor's odd values are there so that anything left over from before
    // would show.
    RecordingList list = {{"stale.asd"}};
    PlaylistCursor cursor{5, 3, "/old"};

    EXPECT_TRUE(ListCommandLinePaths({folder}, list, cursor).empty());
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(cursor.fileCount, 2);
    EXPECT_EQ(cursor.currentIndex, 0);
    EXPECT_EQ(fs::path(cursor.directory), folder);

    // b is given before a and must stay first, so files are not sorted by name.
    EXPECT_TRUE(ListCommandLinePaths({folder / "b.asd", folder / "a.ASD"}, list, cursor).empty());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].fileName, "b.asd");
    EXPECT_EQ(list[1].fileName, "a.ASD");
    EXPECT_EQ(cursor.directory, folder.string());
    EXPECT_EQ(cursor.fileCount, 2);
}

TEST(CommandLinePaths, FilesOutsideTheFirstFilesFolderAreLeftOut) {
    RecordingList list;
    PlaylistCursor cursor;
    // A bare name has no folder part and counts as lying in ".", so "one.asd" and "three.asd"
    // belong together. None of these files exists.
    const auto skipped =
        ListCommandLinePaths({"one.asd", "/elsewhere/two.asd", "three.asd"}, list, cursor);
    ASSERT_EQ(skipped, std::vector<fs::path>{"/elsewhere/two.asd"});
    EXPECT_EQ(LeftOutMessage(skipped[0], cursor.directory),
              "The file /elsewhere/two.asd is not in the folder . of the first file "
              "and is skipped.");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].fileName, "three.asd");
    EXPECT_EQ(cursor.directory, ".");
    EXPECT_EQ(cursor.fileCount, 2);
}

// One folder by another name is the same folder; names alone decide only for folders
// that are not there.
TEST(CommandLinePaths, TheSameFolderByAnotherNameIsTheSameFolder) {
    const fs::path folder = fake::TestFolder();
    // Has to exist, because the system resolves "sub/.." only through a real folder.
    fs::create_directory(folder / "sub");
    RecordingList list;
    PlaylistCursor cursor;
    const auto skipped = ListCommandLinePaths(
        {folder / "a.asd", folder / "." / "b.asd", folder / "sub" / ".." / "c.asd"}, list, cursor);
    EXPECT_TRUE(skipped.empty());
    EXPECT_EQ(list.size(), 3u);
    // The folder keeps the spelling of the first file's path.
    EXPECT_EQ(cursor.directory, folder.string());
}

TEST(CommandLinePaths, NoPathsChangeNothing) {
    RecordingList list = {{"kept.asd"}};
    PlaylistCursor cursor{1, 0, "/kept"};
    EXPECT_TRUE(ListCommandLinePaths({}, list, cursor).empty());
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(cursor.directory, "/kept");
}

} // namespace
