/*
 * Runs EditCardSettings() against a card laid out in a test folder, with FakeDialog in place of
 * the editor and RecordingPrompts in place of message windows. Each test writes the card's files,
 * sets the dialog's answer and change, calls Run(), and then checks the file, the index files, the
 * settings in memory and the messages. A result of 0 covers a cancelled dialog and a failed write
 * or delete as well as success; -1 is expected when the dialog could not be reached. The last test
 * checks the time zone table on its own.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "fake_drives.h"
#include "recording_prompts.h"
#include "settings_choices.h"
#include "settings_command.h"
#include "settings_text.h"
#include "test_folder.h"

namespace {

namespace fs = std::filesystem;
using Message = RecordingPrompts::Message;

// The thirteen lines in the order the reader expects. QPVAL is stored as the quality index plus 3,
// so the 5 here is read as index 2.
const char* const kCardFile = "RESOLUTION : 40\nQPVAL : 5\nGSENSOR : 1\nUSEAUDIO : 1\n"
                              "PRERECTIME : 3\nUSEPW : 1\nPW : 2580\nTZ : 27\nDST : 1\n"
                              "SPUNIT : 2\nNUMOFVEHICLE : DEMO 01\nUSEGSENSOR : 0\n"
                              "DISERASEBTN : 1\n";

// Stands in for the settings dialog: records what it was given and answers as told.
struct FakeDialog {
    // The first value accepts the edit and the second asks for the index to be deleted; by default
    // the dialog accepts and keeps the index.
    SettingsEdit answer{true, false};
    std::function<void(DeviceSettings&)> change = [](DeviceSettings&) {};
    int runs = 0;
    DeviceSettings given;
    bool indexExists = false;

    SettingsEditor Editor() {
        // The returned function captures this, so the FakeDialog must outlive the call that uses
        // it. The settings are copied into given before change runs, so given shows what the
        // command passed in and not the edited values.
        return [this](DeviceSettings& settings, bool exists) {
            ++runs;
            given = settings;
            indexExists = exists;
            change(settings);
            return answer;
        };
    }
};

class SettingsCommandTest : public testing::Test {
protected:
    // "/nowhere" is not the root of a card, so the card has to come from the drive table or from
    // the user's choice. settings and settingsPath belong to the fixture, so a test can read what
    // the command left in them.
    int Run(const DriveTable& drives, FakeDialog& dialog) {
        return EditCardSettings(drives, "/nowhere", prompts, settings, settingsPath,
                                dialog.Editor());
    }

    // Declared first because file, data and drives are initialised from it, and members are
    // initialised in declaration order.
    fs::path card = fake::TestFolder() / "card";
    fs::path file = card / "configs" / "basic_conf";
    fs::path data = card / "data";
    DriveTable drives = DriveTable::ForCard(card);
    RecordingPrompts prompts;
    DeviceSettings settings;
    fs::path settingsPath;
};

TEST_F(SettingsCommandTest, OkWritesTheChosenValuesOverTheCardsFile) {
    fake::WriteText(file, kCardFile);
    FakeDialog dialog;
    dialog.change = [](DeviceSettings& s) {
        s.resolution = 99; // the dialog never changes it; the file keeps what it held
        // Index 0 must reach the file as QPVAL 3.
        s.qualityIndex = 0;
        s.vehicleNumber = "12 GA 3456";
        s.usePassword = 0;
    };
    ASSERT_EQ(Run(drives, dialog), 0);
    EXPECT_EQ(dialog.runs, 1);
    EXPECT_EQ(dialog.given.qualityIndex, 2);
    EXPECT_EQ(dialog.given.password, "2580");
    EXPECT_FALSE(dialog.indexExists);
    EXPECT_EQ(settingsPath, file);
    // RESOLUTION is still 40 although the dialog set 99, while the password stays in the file even
    // with USEPW turned off.
    EXPECT_EQ(ReadAll(file), "RESOLUTION : 40\nQPVAL : 3\nGSENSOR : 1\nUSEAUDIO : 1\n"
                             "PRERECTIME : 3\nUSEPW : 0\nPW : 2580\nTZ : 27\nDST : 1\n"
                             "SPUNIT : 2\nNUMOFVEHICLE : 12 GA 3456\nUSEGSENSOR : 0\n"
                             "DISERASEBTN : 1\n");
    EXPECT_EQ(settings.vehicleNumber, "12 GA 3456");
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(SettingsCommandTest, CancelWritesNothing) {
    fake::WriteText(file, kCardFile);
    FakeDialog dialog;
    // Not accepted, yet asking for the deletion: the second flag must have no effect without the
    // first.
    dialog.answer = {false, true};
    dialog.change = [](DeviceSettings& s) { s.speedUnit = 0; };
    fake::WriteText(data / "recinfo", "index");
    ASSERT_EQ(Run(drives, dialog), 0);
    EXPECT_EQ(ReadAll(file), kCardFile);
    // The dialog set speedUnit to 0 in the object it was given, but the caller's settings must
    // still hold the 2 read from the card.
    EXPECT_EQ(settings.speedUnit, 2);
    EXPECT_TRUE(fs::exists(data / "recinfo"));
}

TEST_F(SettingsCommandTest, ACardWithoutConfigsGetsTheFileWithDefaultsAndTheChanges) {
    // Only the card's root exists, so the configs folder and the file both have to come from the
    // run.
    fs::create_directories(card);
    FakeDialog dialog;
    dialog.change = [](DeviceSettings& s) { s.preRecTime = 1; };
    ASSERT_EQ(Run(drives, dialog), 0);
    DeviceSettings expected;
    expected.preRecTime = 1;
    EXPECT_EQ(ReadAll(file), FormatSettings(expected));
}

TEST_F(SettingsCommandTest, TheIndexIsDeletedOnlyWhenTheDialogAsks) {
    // Each row gives the index files on the card, whether the dialog should be told that an index
    // exists, and its answer about deleting. Either recinfo or recinfo.bak alone counts as an
    // index.
    const struct {
        std::vector<const char*> present;
        bool exists;
        bool deleteIndex;
    } cases[] = {
        {{}, false, false},
        {{"recinfo"}, true, false},
        {{"recinfo.bak"}, true, true},
        {{"recinfo", "recinfo.bak"}, true, true},
    };
    for (const auto& c : cases) {
        // The rows share one card folder, so it is rebuilt to keep one row's index files out of
        // the next.
        fs::remove_all(card);
        fake::WriteText(file, kCardFile);
        fake::WriteText(data / "REC00000021.asd", "recording");
        for (const char* name : c.present) {
            fake::WriteText(data / name, "index");
        }
        FakeDialog dialog;
        dialog.answer = {true, c.deleteIndex};
        ASSERT_EQ(Run(drives, dialog), 0);
        EXPECT_EQ(dialog.indexExists, c.exists);
        for (const char* name : c.present) {
            EXPECT_EQ(fs::exists(data / name), !c.deleteIndex) << name;
        }
        // The recording lies in the same folder as the index and must survive the deletion.
        EXPECT_TRUE(fs::exists(data / "REC00000021.asd"));
    }
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(SettingsCommandTest, AFailedDeleteIsReportedWithItsPath) {
    fake::WriteText(file, kCardFile);
    // Removing a folder that is not empty fails, which gives a delete error without relying on
    // file permissions. recinfo.bak must still be deleted after that failure.
    fake::WriteText(data / "recinfo" / "kept", "a folder that cannot be removed as a file");
    fake::WriteText(data / "recinfo.bak", "index");
    FakeDialog dialog;
    dialog.answer = {true, true};
    ASSERT_EQ(Run(drives, dialog), 0);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].caption, "Error");
    // rfind() with position 0 matches only at the start, so this is a prefix check; whatever
    // follows the path is left open.
    EXPECT_EQ(prompts.messages[0].text.rfind("Could not delete " + (data / "recinfo").string(), 0),
              0u);
    EXPECT_FALSE(fs::exists(data / "recinfo.bak"));
}

// The card's folder goes while the dialog is open: the setting did not reach the card, so
// the recorder's locked events stay locked.
TEST_F(SettingsCommandTest, AFailedWriteKeepsTheIndex) {
    fake::WriteText(file, kCardFile);
    fake::WriteText(data / "recinfo", "index");
    fake::WriteText(data / "recinfo.bak", "index");
    FakeDialog dialog;
    dialog.answer = {true, true};
    // The change runs after the command has read the file and before it writes, so removing
    // configs here lets the read succeed and makes the write fail.
    dialog.change = [this](DeviceSettings& s) {
        s.preRecTime = 1;
        fs::remove_all(card / "configs");
    };
    ASSERT_EQ(Run(drives, dialog), 0);
    EXPECT_EQ(prompts.messages,
              (std::vector<Message>{{"Could not modify configuration file " + file.string() +
                                         " (No such file or directory)",
                                     "Error"}}));
    EXPECT_TRUE(fs::exists(data / "recinfo"));
    EXPECT_TRUE(fs::exists(data / "recinfo.bak"));
    EXPECT_EQ(settings.preRecTime, 1); // the values stay changed in memory
}

TEST_F(SettingsCommandTest, AFileThatCannotBeReadIsNeitherEditedNorOverwritten) {
    fs::create_directories(file); // a folder where the file should be
    FakeDialog dialog;
    EXPECT_EQ(Run(drives, dialog), -1);
    // The failed read must stop the command before the dialog opens; otherwise an OK could save
    // values that never came from the card.
    EXPECT_EQ(dialog.runs, 0);
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_EQ(
        prompts.messages,
        (std::vector<Message>{{"Could not read configuration file " + file.string(), "Error"}}));
}

TEST_F(SettingsCommandTest, WithSeveralCardsTheUserPicksOne) {
    const fs::path sysfs = fake::MakeSysfs(fake::TestFolder() / "sys");
    const fs::path other = card.parent_path() / "other";
    fake::WriteText(file, kCardFile);
    fake::WriteText(other / "configs" / "basic_conf", kCardFile);
    // Two cards and a start folder that is neither of them leave the choice to the folder prompt.
    const DriveTable several = DriveTable::FromMountInfo(
        fake::MountLine("8:17", card.string()) + fake::MountLine("179:1", other.string()), sysfs);

    FakeDialog dialog;
    dialog.change = [](DeviceSettings& s) { s.timeZone = 23; };
    // The user picks a folder inside the second card, and the command must resolve it to that
    // card's root.
    prompts.folderAnswer = (other / "data").string();
    ASSERT_EQ(Run(several, dialog), 0);
    EXPECT_EQ(prompts.folderTitles, std::vector<std::string>{"Select SD card directory"});
    EXPECT_EQ(ReadAll(file), kCardFile);
    EXPECT_NE(ReadAll(other / "configs" / "basic_conf").find("TZ : 23\n"), std::string::npos);

    prompts.folderAnswer.reset(); // cancelled: nothing runs
    EXPECT_EQ(Run(several, dialog), -1);
    // Still 1 from the first run, so the cancelled choice did not open the dialog.
    EXPECT_EQ(dialog.runs, 1);
}

TEST(TimeZonesTest, NineZonesHaveNoDaylightSaving) {
    std::vector<int> without;
    // Starts at -1 and ends at the table's size, so an index just outside either end is also shown
    // to return false.
    for (int index = -1; index <= static_cast<int>(kTimeZones.size()); ++index) {
        if (ZoneWithoutDaylightSaving(index)) {
            without.push_back(index);
        }
    }
    EXPECT_EQ(without, (std::vector<int>{0, 1, 8, 18, 20, 22, 23, 25, 31}));
    EXPECT_STREQ(kTimeZones[23].text, " GMT+05:45");
}

} // namespace
