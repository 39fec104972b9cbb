// The main window driven offscreen through its commands over small recordings:
// the real engine on its real thread, the real widgets, the message boxes and the
// folder browser answered by the test.
#include "asd_builder.h"
#include "config_dlg.h"
#include "file_open_dlg.h"
#include "jpeg_frames.h"
#include "map_dlg.h"
#include "password_dlg.h"
#include "player_dlg.h"
#include "player_test_support.h"
#include "qen_sort_list_ctrl.h"
#include "seek_slider.h"
#include "skin.h"
#include "speedometer_ctrl.h"
#include "test_folder.h"
#include "transport_elements.h"
#include "video_dlg.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
constexpr std::int32_t kStart = 1767225600; // 2026-01-01 00:00:00 UTC

// `frames` frames alternating front and rear, 66 ms apart, a G-sensor sample after each.
std::string WriteRecording(const fs::path& path, int frames, asdgen::AsdHeaderFields header = {}) {
    static const std::vector<std::uint8_t> jpeg = asdgen::MakeJpeg({.camera = "T", .quality = 30});
    asdgen::AsdBuilder b(header);
    for (int i = 0; i < frames; ++i) {
        const std::int64_t us = std::int64_t{i} * 66000;
        b.Video(static_cast<std::uint8_t>(1 - i % 2), kStart + us / 1000000, us % 1000000, jpeg);
        b.GSensor(static_cast<std::int16_t>(i * 10), 0, 1024);
    }
    EXPECT_TRUE(b.Write(path.string()));
    return path.string();
}

class PlayerDlgTest : public testing::Test {
protected:
    void SetUp() override {
        PlayerTestApp();
        card = TestFolder();
        // Each test starts with nothing remembered from another.
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((card / "config").string()));
        fs::create_directories(card / "data");
        player = std::make_unique<CPlayerDlg>(DriveTable::ForCard(card),
                                              std::make_unique<RecordingPrompts>(&messages));
        player->show();
    }
    void TearDown() override {
        player->close();
        player.reset();
    }

    PlayerState State() { return player->Engine().state; }
    bool WaitFor(const std::function<bool()>& condition, int ms = 10000) {
        return QTest::qWaitFor(condition, ms);
    }
    bool WaitForState(PlayerState state) {
        return WaitFor([&] { return State() == state; });
    }

    fs::path card;
    std::vector<std::string> messages;
    std::unique_ptr<CPlayerDlg> player;
};

TEST_F(PlayerDlgTest, PlayPauseStepBackwardAndStop) {
    const auto file = WriteRecording(card / "data" / "a.asd", 200);
    player->OnSkinValue("PlaySpeedControl", 3); // sixteen times faster
    player->PlayPaths({file});
    ASSERT_TRUE(WaitFor([&] { return player->Engine().frameCounter >= 6; }));
    EXPECT_EQ(State(), PlayerState::Playing);
    EXPECT_FALSE(player->Video(1)->IsLogoVisible());

    player->OnSkinClick("BtnPause");
    ASSERT_TRUE(WaitForState(PlayerState::Paused));
    QTest::qWait(50);
    const int paused = player->Engine().frameCounter;
    QTest::qWait(100);
    EXPECT_EQ(player->Engine().frameCounter, paused);

    player->OnSkinClick("BtnNextFrame");
    ASSERT_TRUE(WaitFor([&] { return player->Engine().frameCounter == paused + 1; }));
    EXPECT_TRUE(WaitForState(PlayerState::Paused));
    // Back: the other camera's frame before it is on screen already, so the step passes
    // over it to this camera's frame before.
    player->OnSkinClick("BtnBackFrame");
    ASSERT_TRUE(WaitFor([&] { return player->Engine().frameCounter == paused - 1; }));
    EXPECT_TRUE(WaitForState(PlayerState::Paused));

    player->OnSkinClick("BtnPause"); // "BtnPause" in Paused plays on
    EXPECT_EQ(State(), PlayerState::Playing);
    player->OnSkinClick("BtnBackPlay");
    EXPECT_EQ(State(), PlayerState::PlayingBackward);
    ASSERT_TRUE(WaitFor([&] { return player->Engine().frameCounter < paused - 2; }));

    player->OnSkinClick("BtnStop");
    EXPECT_EQ(State(), PlayerState::Stopped);
    EXPECT_TRUE(player->IsPlaybackThreadFinished());
    EXPECT_TRUE(player->Video(0)->IsLogoVisible());
    EXPECT_TRUE(WaitFor([&] {
        return std::none_of(std::begin(kTransportElements), std::end(kTransportElements),
                            [&](const char* name) { return player->Skin()->IsDisabled(name); });
    })) << "the transport buttons are enabled again";
    // Stopped: these do nothing.
    player->OnSkinClick("BtnBackPlay");
    player->OnSkinClick("BtnNextFrame");
    EXPECT_EQ(State(), PlayerState::Stopped);
}

// A stop given at once after the start, before the playback thread has run, ends it.
TEST_F(PlayerDlgTest, StopRightAfterTheStartEndsPlayback) {
    const auto file = WriteRecording(card / "data" / "a.asd", 200);
    for (int attempt = 0; attempt < 20; ++attempt) {
        player->PlayPaths({file});
        EXPECT_EQ(State(), PlayerState::Playing);
        player->OnSkinClick("BtnStop");
        EXPECT_EQ(State(), PlayerState::Stopped);
        ASSERT_TRUE(player->IsPlaybackThreadFinished()) << "attempt " << attempt;
    }
}

TEST_F(PlayerDlgTest, SpeedAndSoundShareOneRememberedValue) {
    EXPECT_EQ(player->Speaker().Volume(), 50);
    player->OnSkinValue("PlaySpeedControl", 2);
    EXPECT_EQ(player->Engine().speedFactor, 2);
    player->OnSkinValue("SoundControl", 2); // the same value: nothing changes
    EXPECT_EQ(player->Speaker().Volume(), 50);
    player->OnSkinValue("playspeedcontrol", -1);
    EXPECT_EQ(player->Engine().speedFactor, -1);
}

TEST_F(PlayerDlgTest, SoundControlSetsTheSpeakersGain) {
    for (int value : {29, 57, 100, 0, 1}) {
        player->OnSkinValue("SoundControl", value);
        EXPECT_EQ(player->Speaker().Volume(), value);
    }
}

TEST_F(PlayerDlgTest, SeekBySliderReleaseEndsOnTheTarget) {
    const auto file = WriteRecording(card / "data" / "k.asd", 120);
    player->OnSkinValue("PlaySpeedControl", 3);
    player->PlayPaths({file});
    ASSERT_TRUE(WaitFor([&] { return player->Engine().frameCounter >= 2; }));
    player->OnSkinClick("BtnPause");
    ASSERT_TRUE(WaitForState(PlayerState::Paused));
    player->OnSeekReleased(80);
    EXPECT_TRUE(player->Skin()->IsDisabled("BtnPlay"));
    ASSERT_TRUE(WaitFor([&] { return player->Engine().frameCounter == 81; }));
    EXPECT_EQ(State(), PlayerState::Paused);
    ASSERT_TRUE(WaitFor([&] { return !player->Skin()->IsDisabled("BtnPlay"); }));
    EXPECT_TRUE(WaitFor([&] { return player->Slider()->isEnabled(); }));
}

TEST_F(PlayerDlgTest, DockAndEnlarge) {
    // Enlarged rectangles start beside the main window's top-left at its first show.
    const QPoint topLeft = player->frameGeometry().topLeft();
    EXPECT_EQ(player->Video(1)->EnlargedRect(), QRect(topLeft + QPoint(-135, 0), QSize(645, 515)));
    EXPECT_EQ(player->Video(0)->EnlargedRect(), QRect(topLeft + QPoint(510, 0), QSize(645, 515)));

    for (const int index : {1, 0}) {
        CVideoDlg* video = player->Video(index);
        QLabel* placeholder = player->Placeholder(index);
        ASSERT_FALSE(video->IsEnlarged());
        emit video->ToggleVideo(index);
        ASSERT_TRUE(WaitFor([&] { return video->IsEnlarged(); }));
        EXPECT_TRUE(video->isWindow());
        EXPECT_EQ(video->windowTitle(), index == 1 ? "Front Video" : "Rear Video");
        EXPECT_TRUE(placeholder->isVisible());
        EXPECT_FALSE(placeholder->pixmap().isNull()) << "the logo stands in for the video";

        // Enter and Escape in the enlarged window change nothing.
        QTest::keyClick(video, Qt::Key_Escape);
        QTest::keyClick(video, Qt::Key_Return);
        QCoreApplication::processEvents(); // whatever the keys posted has run
        EXPECT_TRUE(video->IsEnlarged());
        EXPECT_TRUE(video->isVisible());

        emit video->ToggleVideo(index);
        ASSERT_TRUE(WaitFor([&] { return !video->IsEnlarged(); }));
        EXPECT_EQ(video->parentWidget(), player.get());
        EXPECT_EQ(video->pos(), index == 1 ? QPoint(11, 62) : QPoint(516, 62));
        EXPECT_FALSE(placeholder->isVisible());
    }
}

// With the main window at the screen's left edge the front window's rectangle starts
// 135 pixels off the screen: it opens on the screen instead.
TEST_F(PlayerDlgTest, EnlargedWindowsOpenOnTheScreen) {
    player->close();
    player.reset();
    player = std::make_unique<CPlayerDlg>(DriveTable::ForCard(card),
                                          std::make_unique<RecordingPrompts>(&messages));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    player->move(available.topLeft());
    player->show();
    for (const int index : {1, 0}) {
        CVideoDlg* video = player->Video(index);
        emit video->ToggleVideo(index);
        ASSERT_TRUE(WaitFor([&] { return video->IsEnlarged(); }));
        EXPECT_TRUE(available.contains(video->frameGeometry()))
            << index << ": " << video->frameGeometry().x() << "," << video->frameGeometry().y();
    }
}

// Answers the password prompt when it appears, with `text` or by cancelling.
void AnswerPrompt(std::optional<QString> text) {
    QTimer::singleShot(20, [text] {
        auto* prompt = qobject_cast<CPasswordDlg*>(QApplication::activeModalWidget());
        if (prompt == nullptr) {
            AnswerPrompt(text); // not shown yet
            return;
        }
        if (text) {
            prompt->PasswordBox()->setText(*text);
            prompt->OkButton()->click();
        } else {
            prompt->CancelButton()->click();
        }
    });
}

TEST_F(PlayerDlgTest, PasswordAcceptedAndRefused) {
    const auto file =
        WriteRecording(card / "data" / "p.asd", 40,
                       {.version = 8, .vehicle = {.passwordFlag = 1, .password = "2580"}});
    AnswerPrompt(QStringLiteral("2580"));
    player->OnSkinValue("PlaySpeedControl", 3);
    player->PlayPaths({file});
    EXPECT_TRUE(WaitFor([&] { return player->Engine().frameCounter >= 3; }));
    EXPECT_EQ(player->Engine().lastAcceptedPassword, "2580");
    player->OnSkinClick("BtnStop");

    player->Engine().lastAcceptedPassword.clear();
    AnswerPrompt(std::nullopt);
    player->PlayPaths({file});
    ASSERT_TRUE(WaitFor([&] { return player->IsPlaybackThreadFinished(); }));
    EXPECT_EQ(State(), PlayerState::Stopped);
    EXPECT_EQ(player->Engine().frameCounter, 0);
}

// A refused password ends playback with the stopped look, not on a frozen frame.
TEST_F(PlayerDlgTest, RefusedPasswordAfterAPlayedFileShowsTheStoppedLook) {
    const auto plain = WriteRecording(card / "data" / "a.asd", 12);
    const auto locked =
        WriteRecording(card / "data" / "b.asd", 12,
                       {.version = 8, .vehicle = {.passwordFlag = 1, .password = "2580"}});
    player->OnSkinValue("PlaySpeedControl", 3);
    AnswerPrompt(std::nullopt);
    player->PlayPaths({plain, locked});
    ASSERT_TRUE(WaitFor(
        [&] { return player->IsPlaybackThreadFinished() && State() == PlayerState::Stopped; }));
    EXPECT_TRUE(WaitFor([&] { return player->Video(1)->IsLogoVisible(); })) << "no frozen frame";
    EXPECT_TRUE(player->Video(0)->IsLogoVisible());
    EXPECT_EQ(player->Speedometer()->UnitText(), "");
    EXPECT_EQ(player->Slider()->value(), 0);
    for (const char* name : kTransportElements) {
        EXPECT_FALSE(player->Skin()->IsDisabled(name)) << name;
    }
}

// A message from the playback thread while the UI thread joins it plainly must not wait
// for the UI thread.
TEST_F(PlayerDlgTest, MessageFromAnEndingPlaybackThreadDoesNotWaitForTheUiThread) {
    player->Engine().running = 0;
    auto sent = std::async(std::launch::async, [&] { player->ShowMessage("late", "Error"); });
    const bool returned = sent.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
    if (!returned) {
        QTest::qWait(50); // release the blocked call before failing
    }
    sent.wait();
    EXPECT_TRUE(returned);
    EXPECT_TRUE(messages.empty());
}

// A list without a playable recording stops after one lap and says so on the screen.
TEST_F(PlayerDlgTest, AListWithNothingPlayableStopsWithItsMessage) {
    asdgen::AsdBuilder telemetry({.version = 6});
    telemetry.GSensor(1, 2, 3);
    const std::string path = (card / "data" / "t.asd").string();
    ASSERT_TRUE(telemetry.Write(path));
    player->PlayPaths({path});
    ASSERT_TRUE(WaitFor([&] { return !messages.empty(); }));
    EXPECT_EQ(messages[0], "None of the recordings in the list could be played.");
    EXPECT_TRUE(WaitForState(PlayerState::Stopped));
}

// A folder without recordings says so and plays nothing; the one playing goes on.
TEST_F(PlayerDlgTest, AFolderWithoutRecordingsSaysSo) {
    const auto file = WriteRecording(card / "data" / "a.asd", 400);
    player->PlayPaths({file});
    ASSERT_TRUE(WaitForState(PlayerState::Playing));
    const fs::path empty = card / "empty";
    fs::create_directories(empty);
    player->PlayPaths({empty});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "No recordings in " + empty.string());
    EXPECT_EQ(State(), PlayerState::Playing);
}

// A recording that ends short of its frame count: a notice over both video windows says
// where for a few seconds, with no message box, and the next recording plays.
TEST_F(PlayerDlgTest, ARecordingThatEndsEarlyShowsANoticeOverTheVideo) {
    const auto cut = WriteRecording(card / "data" / "a.asd", 20, {.version = 6, .frameCount = 30});
    const auto next = WriteRecording(card / "data" / "b.asd", 200, {.version = 6});
    player->PlayPaths({cut, next});
    ASSERT_TRUE(WaitFor([&] { return player->EndsEarlyLabel(0)->isVisible(); }));
    for (const int index : {0, 1}) {
        EXPECT_TRUE(player->EndsEarlyLabel(index)->isVisible()) << index;
        EXPECT_EQ(player->EndsEarlyLabel(index)->text().toStdString(),
                  "Recording ends early at 00:01.2: the rest of the file is damaged");
    }
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(State(), PlayerState::Playing);
    EXPECT_TRUE(WaitFor([&] { return !player->EndsEarlyLabel(0)->isVisible(); }));
}

// The window system reports no screen while the last one goes away: the window stays.
TEST_F(PlayerDlgTest, AScreenChangeToNoScreenLeavesTheWindowAlone) {
    const QRect before = player->geometry();
    emit player->windowHandle()->screenChanged(nullptr);
    EXPECT_EQ(player->geometry(), before);
}

TEST_F(PlayerDlgTest, VolumeFollowsTheSoundControlExactly) {
    for (const int value : {29, 57, 100, 0, 1}) {
        player->OnSkinValue("SoundControl", value);
        EXPECT_EQ(player->SpeakerVolume(), value);
    }
}

TEST_F(PlayerDlgTest, CloseWhilePlayingEndsThePlaybackThread) {
    const auto file = WriteRecording(card / "data" / "c.asd", 100);
    player->PlayPaths({file});
    ASSERT_TRUE(WaitFor([&] { return player->Engine().frameCounter >= 2; }));
    player->OnSkinClick("BtnClose");
    EXPECT_TRUE(player->IsPlaybackThreadFinished());
    EXPECT_EQ(State(), PlayerState::Stopped);
}

TEST_F(PlayerDlgTest, FilesFromAnotherFolderAreSkippedWithAMessage) {
    fs::create_directories(card / "other");
    const auto a = WriteRecording(card / "data" / "a.asd", 4);
    const auto b = WriteRecording(card / "other" / "b.asd", 4);
    player->PlayPaths({a, b});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("b.asd"), std::string::npos);
    std::lock_guard lock(player->Playlist().mutex);
    EXPECT_EQ(player->Playlist().cursor.fileCount, 1);
}

// "BtnOpen" lists the card; a double-click on the second row plays from it, and
// a second open while playing restarts from the newly chosen one.
TEST_F(PlayerDlgTest, OpenPlaysFromTheDoubleClickedRecording) {
    for (const char* name : {"REC00000001.asd", "REC00000002.asd"}) {
        WriteRecording(card / "data" / name, 200);
        std::error_code ec;
        fs::last_write_time(
            card / "data" / name,
            fs::file_time_type::clock::now() + std::chrono::minutes(name[10] == '1' ? 0 : 1), ec);
    }
    auto chooseRow = [](int row) {
        QTimer::singleShot(20, [row] {
            auto* dlg = qobject_cast<CFileOpenDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            auto* list = dlg->findChild<CQenSortListCtrl*>("recordingList");
            const QPoint point = list->visualItemRect(list->topLevelItem(row)).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, point);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, point);
        });
    };
    player->OnSkinValue("PlaySpeedControl", 3);
    chooseRow(1);
    player->OnSkinClick("BtnOpen");
    ASSERT_TRUE(WaitFor([&] { return player->Engine().frameCounter >= 2; }));
    {
        std::lock_guard lock(player->Playlist().mutex);
        EXPECT_EQ(player->Playlist().cursor.fileCount, 2);
        EXPECT_EQ(player->Playlist().cursor.currentIndex, 1);
    }

    chooseRow(0);
    player->OnSkinClick("BtnOpen");
    EXPECT_EQ(State(), PlayerState::Stopped); // the restart waits for its timer
    EXPECT_TRUE(player->Video(1)->IsLogoVisible());
    ASSERT_TRUE(WaitForState(PlayerState::Playing));
    std::lock_guard lock(player->Playlist().mutex);
    EXPECT_EQ(player->Playlist().cursor.currentIndex, 0);
}

// Runs `act` on the modal window of type T once it is open.
template <typename T> void WhenModal(std::function<void(T*)> act) {
    QTimer::singleShot(20, [act] {
        auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        act(window);
    });
}

TEST_F(PlayerDlgTest, SetupEditsTheCardsSettingsFileAndUnlocksTheIndex) {
    const fs::path settings = card / "configs" / "basic_conf";
    fs::create_directories(settings.parent_path());
    std::ofstream(settings, std::ios::binary)
        << "RESOLUTION : 32\nQPVAL : 4\nGSENSOR : 2\nUSEAUDIO : 0\nPRERECTIME : 3\nUSEPW : 1\n"
           "PW : 2580\nTZ : 27\nDST : 0\nSPUNIT : 0\nNUMOFVEHICLE : DEMO\nUSEGSENSOR : 1\n"
           "DISERASEBTN : 0\n";
    std::ofstream(card / "data" / "recinfo") << "index";

    WhenModal<CConfigDlg>([](CConfigDlg* dialog) {
        dialog->findChild<QComboBox*>("preRecList")->setCurrentIndex(0);
        QLineEdit* vehicle = dialog->findChild<QLineEdit*>("vehicleBox");
        vehicle->selectAll();
        QTest::keyClicks(vehicle, "12 GA 3456");
        // The warning about the index is a message box over the dialog: answer Yes.
        WhenModal<QMessageBox>([](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle(), "Information");
            box->button(QMessageBox::Yes)->click();
        });
        dialog->findChild<QPushButton*>("okButton")->click();
    });
    player->OnSkinClick("BtnSetup");

    std::ifstream in(settings, std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(written, "RESOLUTION : 32\nQPVAL : 4\nGSENSOR : 2\nUSEAUDIO : 0\nPRERECTIME : 1\n"
                       "USEPW : 1\nPW : 2580\nTZ : 27\nDST : 0\nSPUNIT : 0\n"
                       "NUMOFVEHICLE : 12 GA 3456\nUSEGSENSOR : 1\nDISERASEBTN : 0\n");
    EXPECT_FALSE(fs::exists(card / "data" / "recinfo"));
    EXPECT_TRUE(messages.empty());
}

// The map window (and its web engine) is made on the first "BtnPrint" only; the GPS
// position handed over before that reaches its marker, and "BtnPrint" toggles it after.
TEST_F(PlayerDlgTest, MapWindowMadeOnFirstBtnPrintShowsThePositionPlayedBefore) {
    EXPECT_EQ(player->Map(), nullptr);

    static const std::vector<std::uint8_t> jpeg = asdgen::MakeJpeg({.camera = "T", .quality = 30});
    asdgen::AsdBuilder b;
    for (int i = 0; i < 150; ++i) {
        const std::int64_t us = std::int64_t{i} * 66000;
        b.Video(static_cast<std::uint8_t>(1 - i % 2), kStart + us / 1000000, us % 1000000, jpeg);
        b.Gps({.speed = 42, .latitude = "47.5" + std::to_string(i % 10), .longitude = "8.51"});
    }
    ASSERT_TRUE(b.Write((card / "data" / "gps.asd").string()));
    player->PlayPaths({card / "data" / "gps.asd"});
    // Each frame is followed by a GPS record: the third frame comes after two of them.
    ASSERT_TRUE(WaitFor([&] { return player->Engine().frameCounter >= 3; }));
    player->OnSkinClick("BtnPause");
    ASSERT_TRUE(WaitForState(PlayerState::Paused));
    EXPECT_EQ(player->Map(), nullptr);

    player->OnSkinClick("BtnPrint");
    CMapDlg* map = player->Map();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->isVisible());
    // The marker moves once the page has loaded and the map's timer has ticked.
    const auto markerAt = [&] {
        bool done = false;
        QString where;
        map->Browser()->page()->runJavaScript(
            QStringLiteral("typeof osmMarker === 'object' && osmMarker !== null ? "
                           "osmMarker.getLatLng().lng.toString() : ''"),
            [&](const QVariant& value) {
                where = value.toString();
                done = true;
            });
        return QTest::qWaitFor([&] { return done; }, 60000) ? where : QString();
    };
    EXPECT_TRUE(WaitFor([&] { return markerAt() == QStringLiteral("8.51"); }, 120000));

    player->OnSkinClick("BtnPrint");
    EXPECT_FALSE(map->isVisible());
}

} // namespace
