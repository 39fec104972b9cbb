/*
 * Checks how LocateSettingsFile() chooses the card whose settings file is used. The drive tables
 * are built from made-up mount lines and a fake sysfs, so no real drive is needed. A start folder
 * that is a card's root decides at once, a single card is taken without a question, and several
 * cards lead to the folder prompt. On success the result is 0 and path names the file; otherwise
 * it is -1.
 */
#include <gtest/gtest.h>

#include "fake_drives.h"
#include "recording_prompts.h"
#include "settings_locator.h"

namespace {

namespace fs = std::filesystem;
using Message = RecordingPrompts::Message;

class SettingsLocatorTest : public testing::Test {
protected:
    DriveTable Drives(const std::string& mountInfo) {
        return DriveTable::FromMountInfo(mountInfo, sysfs);
    }

    fs::path sysfs = fake::MakeSysfs(fake::TestFolder() / "sys");
    RecordingPrompts prompts;
    fs::path path;
    // This mount does not count as a card in these tests, while the two below it do.
    const std::string fixedRoot = fake::MountLine("8:1", "/");
    const std::string cardE = fake::MountLine("8:17", "/media/E");
    const std::string cardG = fake::MountLine("179:1", "/media/G");
};

TEST_F(SettingsLocatorTest, NoCardIsReported) {
    EXPECT_EQ(LocateSettingsFile(Drives(fixedRoot), "/home/u", prompts, path), -1);
    EXPECT_EQ(prompts.messages, (std::vector<Message>{{"Could not find SD card", "SD Error"}}));
    EXPECT_TRUE(prompts.folderTitles.empty());
}

TEST_F(SettingsLocatorTest, TheOnlyCardIsTakenWithoutAsking) {
    EXPECT_EQ(LocateSettingsFile(Drives(fixedRoot + cardE), "/home/u", prompts, path), 0);
    EXPECT_EQ(path, "/media/E/configs/basic_conf");
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(prompts.folderTitles.empty());
}

TEST_F(SettingsLocatorTest, APlayerStartedFromACardRootUsesThatCard) {
    const DriveTable drives = Drives(fixedRoot + cardE + cardG);
    // Two cards are mounted, so without the start folder matching a card's root the user would be
    // asked.
    EXPECT_EQ(LocateSettingsFile(drives, "/media/E", prompts, path), 0);
    EXPECT_EQ(path, "/media/E/configs/basic_conf");
    EXPECT_TRUE(prompts.folderTitles.empty());
}

TEST_F(SettingsLocatorTest, WithSeveralCardsTheChosenFolderNamesTheCard) {
    const DriveTable drives = Drives(fixedRoot + cardE + cardG);
    // A folder deep inside a card selects that card. Cancelling fails silently, while a folder
    // outside both cards fails with a message; in both cases the path stays empty.
    struct Case {
        std::optional<std::string> chosen;
        int result;
        const char* path;
        std::vector<Message> messages;
    } cases[] = {
        {"/media/G", 0, "/media/G/configs/basic_conf", {}},
        {"/media/E/data/deeper", 0, "/media/E/configs/basic_conf", {}},
        {std::nullopt, -1, "", {}},
        {"/home/u/videos", -1, "", {{"Please select SD card directory", "Information"}}},
    };
    for (const Case& c : cases) {
        // New prompts and a new path for each case, so an earlier answer, title or result cannot
        // satisfy a later check.
        RecordingPrompts answers;
        answers.folderAnswer = c.chosen;
        fs::path found;
        // Started from inside a card, not its root: the search still runs.
        EXPECT_EQ(LocateSettingsFile(drives, "/media/E/data", answers, found), c.result);
        EXPECT_EQ(found, c.path);
        EXPECT_EQ(answers.folderTitles, std::vector<std::string>{"Select SD card directory"});
        EXPECT_EQ(answers.messages, c.messages);
    }
}

} // namespace
