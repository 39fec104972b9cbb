// "BtnSave" and the export it starts, driven offscreen: the real engine on its thread
// writing through the real AVI writers, the export dialog answered by the test.
#include "asd_builder.h"
#include "avi_converter_dlg.h"
#include "jpeg_frames.h"
#include "player_dlg.h"
#include "player_test_support.h"
#include "test_folder.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <regex>

namespace {

namespace fs = std::filesystem;
// Every recording's frame times count from here, so the file names the tests expect follow from
// it: 2026-01-01 at this value, 2026-01-02 once 86400 is added.
constexpr std::int32_t kStart = 1767225600; // 2026-01-01 00:00:00 UTC

// Frames alternating front and rear (or rear only), 66 ms apart from `start` (20 s by
// default), with sound every 264 ms.
std::string WriteRecording(const fs::path& path, int frames = 303, std::int32_t start = kStart,
                           bool rearOnly = false) {
    // Built on the first call and reused for every frame of every recording, since no test looks
    // at the picture itself.
    static const std::vector<std::uint8_t> jpeg = asdgen::MakeJpeg({.camera = "T", .quality = 30});
    asd::SoundBlock sound{};
    for (std::size_t i = 0; i < sound.size(); ++i) {
        // The pattern runs from 1 to 251 and repeats, so the block holds no zero byte.
        sound[i] = static_cast<std::uint8_t>(i % 251 + 1);
    }
    asdgen::AsdBuilder b(asdgen::AsdHeaderFields{});
    for (int i = 0; i < frames; ++i) {
        // Time is kept in whole microseconds and split into seconds and remainder below: frame 16
        // is at 1056000, giving start + 1 and 56000. The last of 303 frames is at 19.932 s.
        const std::int64_t us = std::int64_t{i} * 66000;
        // Even frames go to channel 1, the front camera, and odd ones to channel 0, the rear; a
        // rear-only recording puts every frame on 0.
        const auto channel = static_cast<std::uint8_t>(rearOnly ? 0 : 1 - i % 2);
        b.Video(channel, start + us / 1000000, us % 1000000, jpeg);
        if (i % 4 == 3) {
            b.Sound(sound);
        }
    }
    // An EXPECT, because ASSERT needs a void function and this one returns the path.
    EXPECT_TRUE(b.Write(path.string()));
    return path.string();
}

// Decodes the whole file with ffmpeg and discards the result. The file passes only if ffmpeg exits
// with 0 and prints nothing, as some decoding errors are reported without changing the exit code.
bool DecodesCleanly(const fs::path& file) {
    const std::string command =
        "ffmpeg -nostdin -v error -xerror -i '" + file.string() + "' -f null - 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    char buffer[256];
    // Standard error is merged into the pipe, so a single byte read means a complaint. The read
    // blocks until there is output or ffmpeg ends.
    const bool quiet = std::fread(buffer, 1, sizeof buffer, pipe) == 0;
    // pclose comes first in the condition so that the process is waited for even when it has
    // already printed something.
    return pclose(pipe) == 0 && quiet;
}

class PlayerExportTest : public testing::Test {
protected:
    void SetUp() override {
        // The application object has to exist before any widget is constructed.
        PlayerTestApp();
        dir = TestFolder();
        fs::create_directories(dir / "card" / "data");
        // Exports get a folder apart from the card, so a listing of it shows nothing but what an
        // export wrote.
        fs::create_directories(dir / "out");
        player = std::make_unique<CPlayerDlg>(DriveTable::ForCard(dir / "card"),
                                              std::make_unique<RecordingPrompts>(&messages));
        player->show();
    }
    void TearDown() override {
        player->close();
        player.reset();
    }

    // Plays the list (by default one 20 s recording), pauses it, and clicks "BtnSave";
    // `user` acts in the dialog.
    void SaveWhilePaused(const std::function<void(CAviConverterDlg&)>& user,
                         std::vector<fs::path> list = {}) {
        if (list.empty()) {
            list = {WriteRecording(dir / "card" / "data" / "REC00000001.asd")};
        }
        player->PlayPaths(list);
        // Six frames are more than a four-frame first recording holds, so with such a list the
        // pause lands in the second one.
        ASSERT_TRUE(QTest::qWaitFor([&] { return player->Engine().frameCounter >= 6; }));
        player->OnSkinClick("BtnPause");
        ASSERT_TRUE(QTest::qWaitFor([&] { return player->Engine().state == PlayerState::Paused; }));
        // Queued before the click because "BtnSave" does not return until the dialog closes; the
        // dialog's own event loop runs this. That also keeps the captured references valid. A
        // failed ASSERT in here leaves only the lambda, not the test.
        QTimer::singleShot(0, player.get(), [&] {
            CAviConverterDlg* dialog = player->ExportDialog();
            ASSERT_NE(dialog, nullptr);
            // Records the folder instead of opening it on the desktop.
            dialog->SetFolderOpener([&](const std::string& folder) { opened.push_back(folder); });
            dialog->SetOutputDirectory((dir / "out").string());
            user(*dialog);
        });
        player->OnSkinClick("BtnSave");
    }

    fs::path dir;
    // Declared before the player, which holds a pointer to it through its prompts, so it is
    // destroyed after the player.
    std::vector<std::string> messages;
    std::vector<std::string> opened;
    std::unique_ptr<CPlayerDlg> player;
};

TEST_F(PlayerExportTest, SaveWithoutPlaybackShowsTheMessageOnly) {
    player->OnSkinClick("BtnSave");
    EXPECT_EQ(messages, std::vector<std::string>{
                            "Please playback the file that you want change to AVI file."});
    EXPECT_EQ(player->ExportDialog(), nullptr);
}

TEST_F(PlayerExportTest, ATenSecondExportWritesBothCamerasAndRestoresTheState) {
    PlayerState stateInDialog = PlayerState::Stopped;
    bool finished = false;
    SaveWhilePaused([&](CAviConverterDlg& dialog) {
        stateInDialog = player->Engine().state;
        dialog.StartButton()->click();
        // Waiting here keeps events running inside the dialog, so the export can progress and
        // report its end before Exit is clicked.
        finished = QTest::qWaitFor([&] { return !dialog.Running(); }, 60000);
        dialog.ExitButton()->click();
    });
    EXPECT_EQ(stateInDialog, PlayerState::Paused);
    EXPECT_TRUE(finished);
    EXPECT_EQ(player->Engine().state, PlayerState::Paused);
    EXPECT_EQ(player->OutputFolder(), (dir / "out").string());
    EXPECT_EQ(opened, std::vector<std::string>{(dir / "out").string()});

    const std::vector<std::string> files = FilesIn(dir / "out");
    ASSERT_EQ(files.size(), 2u);
    // Named after the front frame shown last: one of the recording's first seconds.
    const std::regex name(R"(2026-01-01 00-00-(\d\d\.\d\d\d)_front\.avi)");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(files[0], match, name)) << files[0];
    // The first 23 characters are the date and time down to milliseconds, as in "2026-01-01
    // 00-00-00.264"; both cameras' files must share them.
    EXPECT_EQ(files[1], files[0].substr(0, 23) + "_rear.avi");
    for (const std::string& file : files) {
        EXPECT_TRUE(DecodesCleanly(dir / "out" / file)) << file;
    }
}

TEST_F(PlayerExportTest, ExitDuringAnExportKeepsPlayableFiles) {
    SaveWhilePaused([&](CAviConverterDlg& dialog) {
        dialog.RecordTimeList()->setCurrentIndex(5);
        dialog.StartButton()->click();
        // Exit has to interrupt an export that has already written something, so the click waits
        // for two reported seconds.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return player->Engine().exportSecondsReported >= 2; }, 30000));
        dialog.ExitButton()->click();
    });
    EXPECT_EQ(player->Engine().exportActive, 0);
    const std::vector<std::string> files = FilesIn(dir / "out");
    ASSERT_EQ(files.size(), 2u);
    for (const std::string& file : files) {
        EXPECT_TRUE(DecodesCleanly(dir / "out" / file)) << file;
    }
    // Unlike the export that ran to its end, an interrupted one does not open the output folder.
    EXPECT_TRUE(opened.empty());
}

// The export plays through the end of its recording into a file of a version the player
// does not read: playback stops under the dialog, and closing the dialog leaves it stopped.
TEST_F(PlayerExportTest, PlaybackThatStoppedUnderTheDialogStaysStopped) {
    // 45 frames last about 3 seconds, so the export runs out of recording and playback moves on to
    // the second file.
    const std::string recording = WriteRecording(dir / "card" / "data" / "REC00000001.asd", 45);
    const std::string unreadable = (dir / "card" / "data" / "REC00000002.asd").string();
    ASSERT_TRUE(asdgen::AsdBuilder({.version = 4}).Write(unreadable));
    bool stopped = false;
    SaveWhilePaused(
        [&](CAviConverterDlg& dialog) {
            dialog.StartButton()->click();
            // The dialog is still open at this point; Exit is clicked only after the playback
            // thread has cleared this flag.
            stopped = QTest::qWaitFor([&] { return player->Engine().running == 0; }, 30000);
            dialog.ExitButton()->click();
        },
        {recording, unreadable});
    EXPECT_TRUE(stopped);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "ASD File version error - " + unreadable);
    EXPECT_EQ(player->Engine().state, PlayerState::Stopped);
    EXPECT_EQ(player->Engine().exportActive, 0);
}

// A recording without front frames, played after one with them: its export is named
// after its own rear frame, not after the front frame of the recording before.
TEST_F(PlayerExportTest, ARearOnlyRecordingNamesItsExportAfterItsOwnFrame) {
    // Two front and two rear frames, enough for a front frame of 2026-01-01 to have been shown
    // before the rear-only recording starts a day later.
    const std::string earlier = WriteRecording(dir / "card" / "data" / "REC00000001.asd", 4);
    const std::string rearOnly = WriteRecording(dir / "card" / "data" / "REC00000002.asd", 303,
                                                kStart + 86400, true);
    SaveWhilePaused(
        [&](CAviConverterDlg& dialog) {
            dialog.StartButton()->click();
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return player->Engine().exportSecondsReported >= 1; }, 30000));
            dialog.ExitButton()->click();
        },
        {earlier, rearOnly});
    const std::vector<std::string> files = FilesIn(dir / "out");
    // Without this the loop below would pass on an empty folder.
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        // rfind from position 0 can match only at the very start, which makes this a prefix test.
        EXPECT_EQ(file.rfind("2026-01-02 00-00-", 0), 0u) << file;
    }
}

TEST_F(PlayerExportTest, AStartThatCannotOpenTheFilesEndsTheDialogAndLeavesNothing) {
    bool ended = false;
    SaveWhilePaused([&](CAviConverterDlg& dialog) {
        dialog.SetOutputDirectory((dir / "missing").string());
        dialog.StartButton()->click();
        // Read straight after the click, with no waiting and no Exit: the failed start must close
        // the dialog by itself.
        ended = !dialog.isVisible();
    });
    EXPECT_TRUE(ended);
    EXPECT_EQ(player->Engine().exportActive, 0);
    // The export must not create the missing folder, nor fall back to the earlier one, which the
    // next line checks.
    EXPECT_FALSE(fs::exists(dir / "missing"));
    EXPECT_TRUE(FilesIn(dir / "out").empty());
}

} // namespace
