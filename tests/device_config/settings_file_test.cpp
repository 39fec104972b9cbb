/*
 * Exercises ReadSettings() and WriteSettings() on real files in a test folder, including reads and
 * writes that fail. A read creates a missing configs folder as long as the card is there, and a
 * write must replace the settings file completely or leave it as it was. The tests therefore
 * compare file contents, list the folder to find leftover files, and check the recorded messages.
 * Write errors are produced by passing in a write function or by putting folders where files
 * belong.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "fake_drives.h"
#include "recording_prompts.h"
#include "settings_file.h"
#include "settings_text.h"
#include "test_folder.h"

namespace {

namespace fs = std::filesystem;
using Message = RecordingPrompts::Message;

// The names come in the iterator's order, which is unspecified, so callers compare a single name
// or just the count.
std::vector<std::string> FolderNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

class SettingsFileTest : public testing::Test {
protected:
    fs::path card = fake::TestFolder();
    fs::path path = card / "configs" / "basic_conf";
    RecordingPrompts prompts;
};

TEST_F(SettingsFileTest, ACardWithoutConfigsGetsTheFolderAndTheFirstWriteMakesTheFile) {
    DeviceSettings settings;
    settings.useGSensor = 0; // kept by a read
    settings.timeZone = 12;  // reset by a read
    ASSERT_EQ(ReadSettings(path, settings, prompts), 0);
    EXPECT_TRUE(fs::is_directory(card / "configs"));
    EXPECT_FALSE(fs::exists(path));
    // Defaults everywhere except useGSensor, so timeZone must have gone back from 12 to its
    // default.
    DeviceSettings expected;
    expected.useGSensor = 0;
    EXPECT_EQ(settings, expected);

    settings.vehicleNumber = "12 GA 3456";
    ASSERT_EQ(WriteSettings(path, settings, prompts), 0);
    DeviceSettings reread;
    ASSERT_EQ(ReadSettings(path, reread, prompts), 0);
    EXPECT_EQ(reread, settings);
    // A temporary file left behind by the write would show up as a second name.
    EXPECT_EQ(FolderNames(card / "configs"), std::vector<std::string>{"basic_conf"});
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(SettingsFileTest, AFileThatStopsEarlyLeavesTheRestAtDefaultsOrAsTheyWere) {
    // Stops after the sixth line, so the password and everything after it is absent.
    fake::WriteText(path, "RESOLUTION : 40\nQPVAL : 3\nGSENSOR : 1\nUSEAUDIO : 1\n"
                          "PRERECTIME : 2\nUSEPW : 1\n");
    DeviceSettings settings;
    settings.password = "old";
    settings.vehicleNumber = "old";
    settings.useGSensor = 0;
    settings.disableEraseButton = 1;
    ASSERT_EQ(ReadSettings(path, settings, prompts), 0);
    EXPECT_EQ(settings.usePassword, 1);
    EXPECT_EQ(settings.qualityIndex, 0);
    // The old password and vehicle number must be cleared, or values from a card read earlier
    // would appear to belong to this one. useGSensor and disableEraseButton are the exceptions and
    // keep what they held.
    EXPECT_EQ(settings.password, "");
    EXPECT_EQ(settings.vehicleNumber, "");
    EXPECT_EQ(settings.timeZone, 0);
    EXPECT_EQ(settings.useGSensor, 0);
    EXPECT_EQ(settings.disableEraseButton, 1);
}

TEST_F(SettingsFileTest, AMissingCardIsReportedAndNothingIsCreated) {
    // The folder above configs is missing too, which means no card; the read must report that and
    // not build the path.
    const fs::path gone = card / "unplugged" / "configs" / "basic_conf";
    DeviceSettings settings;
    EXPECT_EQ(ReadSettings(gone, settings, prompts), -1);
    EXPECT_EQ(prompts.messages, (std::vector<Message>{{"Could not find SD card", "SD Error"}}));
    EXPECT_FALSE(fs::exists(card / "unplugged"));
}

TEST_F(SettingsFileTest, AWriteThatFailsPartWayLeavesTheOldFileByteIdentical) {
    // Includes a line without a colon and a carriage return, so parsing and rewriting the old file
    // would change its bytes and be noticed.
    const std::string old = "RESOLUTION : 32\nQPVAL : 4\nGSENSOR : 2\nmade elsewhere\r\n";
    fake::WriteText(path, old);
    DeviceSettings changed;
    changed.vehicleNumber = "NEW";

    int calls = 0;
    // The first call really writes up to 20 bytes, so new data has reached the disk before the
    // second call fails. errno is set just before returning because the message takes its reason
    // from it.
    const WriteFunction failing = [&](int fd, const void* data, std::size_t size) -> ssize_t {
        if (++calls == 1) {
            return ::write(fd, data, std::min<std::size_t>(size, 20));
        }
        errno = ENOSPC;
        return -1;
    };
    EXPECT_EQ(WriteSettings(path, changed, prompts, failing), -1);
    // One partial write and one failure: the writer must go on after a short count but stop at the
    // error.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_EQ(FolderNames(card / "configs"), std::vector<std::string>{"basic_conf"});
    EXPECT_EQ(prompts.messages,
              (std::vector<Message>{{"Could not modify configuration file " + path.string() +
                                         " (No space left on device)",
                                     "Error"}}));

    // A writer that takes a few bytes at a time still writes the whole file.
    const WriteFunction trickle = [](int fd, const void* data, std::size_t size) {
        // Each call takes at most 3 bytes and returns that count, so the writer has to advance by
        // the returned value and not by the size it asked for.
        return ::write(fd, data, std::min<std::size_t>(size, 3));
    };
    EXPECT_EQ(WriteSettings(path, changed, prompts, trickle), 0);
    EXPECT_EQ(ReadAll(path), FormatSettings(changed));
}

TEST_F(SettingsFileTest, AFileThatCannotBeWrittenIsReportedAndLeftAsItWas) {
    // The settings path is a folder: the new file cannot take its place.
    fs::create_directories(path / "inside");
    DeviceSettings settings;
    // The write must fail without removing the folder or leaving its own new file beside it; the
    // two checks that follow cover both.
    EXPECT_EQ(WriteSettings(path, settings, prompts), -1);
    EXPECT_TRUE(fs::is_directory(path / "inside"));
    EXPECT_EQ(FolderNames(card / "configs"), std::vector<std::string>{"basic_conf"});
    // No folder to write in at all.
    EXPECT_EQ(WriteSettings(card / "none" / "basic_conf", settings, prompts), -1);
    // The prompts are not cleared between the two writes, so both messages are expected, in call
    // order.
    EXPECT_EQ(
        prompts.messages,
        (std::vector<Message>{
            {"Could not modify configuration file " + path.string() + " (Is a directory)", "Error"},
            {"Could not modify configuration file " + (card / "none" / "basic_conf").string() +
                 " (No such file or directory)",
             "Error"}}));
}

TEST_F(SettingsFileTest, AFileThatIsThereButCannotBeReadFailsTheRead) {
    // A folder in the file's place opens but cannot be read; a link to itself cannot be opened.
    // Neither is a missing file, whose defaults the next OK would write over the card's file.
    fs::create_directories(path);
    const fs::path loop = card / "configs" / "loop";
    fs::create_symlink(loop, loop);
    for (const fs::path& unreadable : {path, loop}) {
        // Both paths share the fixture's prompts, so each must start with an empty list to show
        // exactly one message.
        prompts.messages.clear();
        DeviceSettings settings;
        EXPECT_EQ(ReadSettings(unreadable, settings, prompts), -1) << unreadable;
        EXPECT_EQ(prompts.messages,
                  (std::vector<Message>{
                      {"Could not read configuration file " + unreadable.string(), "Error"}}));
    }
    // Just the folder and the link made above: a failed read must not add anything.
    EXPECT_EQ(FolderNames(card / "configs").size(), 2u);
}

} // namespace
