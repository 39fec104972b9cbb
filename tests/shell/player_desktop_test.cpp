// The main window's desktop conveniences, offscreen: drag and drop, the keys (also from
// an enlarged video window), snapshots, the incident report and evidence bundle, the
// remembered state and the accessible names.
#include "asd_builder.h"
#include "bundle_verify.h"
#include "compass_ctrl.h"
#include "event_detection.h"
#include "event_drive.h"
#include "jpeg_frames.h"
#include "player_dlg.h"
#include "player_keys.h"
#include "player_test_support.h"
#include "remembered_state.h"
#include "seek_slider.h"
#include "skin.h"
#include "snapshot_writer.h"
#include "speedometer_ctrl.h"
#include "test_folder.h"
#include "video_dlg.h"

#include <QAccessible>
#include <QApplication>
#include <QDropEvent>
#include <QImageReader>
#include <QLabel>
#include <QMimeData>
#include <QTest>
#include <QToolTip>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
constexpr std::int32_t kStart = 1773477008; // 2026-03-14 08:30:08 UTC

// `frames` frames alternating front and rear, 66 ms apart, with a GPS fix and G-sensor samples.
void WriteRecording(const fs::path& path, int frames) {
    // The picture is encoded once and shared by every frame of every recording, which keeps long
    // recordings cheap to make.
    static const std::vector<std::uint8_t> jpeg = asdgen::MakeJpeg({.camera = "T", .quality = 30});
    asdgen::AsdBuilder b;
    b.Gps({.speed = 60, .heading = 90, .latitude = "37.403780", .longitude = "127.159020"});
    for (int i = 0; i < frames; ++i) {
        // The time is split into whole seconds and microseconds. Frame 0 is at 133000, so kStart
        // and 133000; frame 14 is at 14 * 66000 + 133000 = 1057000, so kStart + 1 and 57000. The
        // channel goes 1, 0, 1, 0.
        const std::int64_t us = std::int64_t{i} * 66000 + 133000;
        b.Video(static_cast<std::uint8_t>(1 - i % 2), kStart + us / 1000000, us % 1000000, jpeg);
        b.GSensor(512, 1024, -10);
    }
    // ASSERT needs a function that returns void, and it leaves only this helper: the calling test
    // goes on after a failure here.
    ASSERT_TRUE(b.Write(path.string()));
}

// Gives each test its own card, configuration and video folder and a running player. Start and
// Quit are separate from SetUp and TearDown so that a test can end the player and start a second
// one on the same folders.
class PlayerDesktopTest : public testing::Test {
protected:
    void SetUp() override {
        // The application object has to exist before the first widget is made.
        PlayerTestApp();
        root = TestFolder();
        config = root / "config";
        videos = root / "videos";
        fs::create_directories(config);
        // The snapshot folder is the user's video folder, named in user-dirs.dirs.
        std::ofstream(config / "user-dirs.dirs")
            << "XDG_VIDEOS_DIR=\"" << videos.string() << "\"\n";
        // This has to be set before Start, so that the player takes its settings and video folder
        // from the test's folder and not from the user's. The temporary stream above is closed at
        // the end of its statement, so user-dirs.dirs is complete by now.
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.string()));
        fs::create_directories(root / "card" / "data");
        Start();
    }
    void TearDown() override { Quit(); }

    void Start() {
        auto recording = std::make_unique<RecordingPrompts>(&messages);
        // The raw pointer is taken before the move, as the player owns the prompts afterwards. It
        // is good only until Quit; the next Start renews it.
        prompts = recording.get();
        player =
            std::make_unique<CPlayerDlg>(DriveTable::ForCard(root / "card"), std::move(recording));
        player->show();
    }
    void Quit() {
        // A test may have called Quit itself, in which case TearDown finds no player and does
        // nothing. Closing before destroying lets the window handle its close event while it is
        // still whole.
        if (player) {
            player->close();
            player.reset();
        }
    }
    void Key(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The event goes straight to the target, whatever has the focus, and is handled before
        // sendEvent returns. Tests can therefore check a direct effect on the next line; what
        // depends on a file being started needs a wait.
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(target, &press);
    }
    // Plays `count` recordings of 300 frames from the card's data folder, at 1/8 speed so
    // that they stay on screen.
    void PlayFolder(int count) {
        // The speed is left as the caller set it. At factor -3 the 300 frames, which span 299 * 66
        // ms = 19.7 s, last about 158 s, longer than the waits in a test.
        for (int i = 0; i < count; ++i) {
            WriteRecording(root / "card" / "data" / ("REC" + std::to_string(i) + ".asd"), 300);
        }
        player->PlayPaths({root / "card" / "data"});
        // Playback gets going while the event loop runs, so this keeps handling events until two
        // frames are counted, for 10 s at most.
        ASSERT_TRUE(QTest::qWaitFor([&] { return player->Engine().frameCounter >= 2; }, 10000));
    }
    PlayerState State() { return player->Engine().state; }

    fs::path root, config, videos;
    // The prompts hold a pointer to this list. It is declared before the player and so destroyed
    // after it. A restart does not clear it.
    std::vector<std::string> messages;
    RecordingPrompts* prompts = nullptr; // owned by the player
    std::unique_ptr<CPlayerDlg> player;
};

TEST(PlayerKeys, EveryKeyAndItsModifiers) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        // Empty where the combination must do nothing.
        std::optional<KeyCommand> command;
    };
    // The keypad flag does not change a key's meaning: Shift with the keypad's Right is still
    // PlayForward. Shift is accepted with Plus, since many keyboards need it to type one, while
    // elsewhere a modifier selects another command (S and Ctrl+S) or none (Alt+M).
    const Case cases[] = {
        {Qt::Key_O, Qt::ControlModifier, KeyCommand::Open},
        {Qt::Key_O, Qt::NoModifier, std::nullopt},
        {Qt::Key_Space, Qt::NoModifier, KeyCommand::PlayPause},
        {Qt::Key_S, Qt::NoModifier, KeyCommand::Stop},
        {Qt::Key_S, Qt::ControlModifier, KeyCommand::Snapshot},
        {Qt::Key_R, Qt::ControlModifier, KeyCommand::IncidentReport},
        {Qt::Key_E, Qt::ControlModifier, KeyCommand::ShareClip},
        {Qt::Key_Left, Qt::NoModifier, KeyCommand::StepBackward},
        {Qt::Key_Right, Qt::NoModifier, KeyCommand::StepForward},
        {Qt::Key_Left, Qt::ShiftModifier, KeyCommand::PlayBackward},
        {Qt::Key_Right, Qt::ShiftModifier | Qt::KeypadModifier, KeyCommand::PlayForward},
        {Qt::Key_Plus, Qt::ShiftModifier, KeyCommand::Faster},
        {Qt::Key_Plus, Qt::KeypadModifier, KeyCommand::Faster},
        {Qt::Key_Equal, Qt::NoModifier, KeyCommand::Faster},
        {Qt::Key_Minus, Qt::KeypadModifier, KeyCommand::Slower},
        {Qt::Key_Home, Qt::NoModifier, KeyCommand::FirstRecording},
        {Qt::Key_End, Qt::NoModifier, KeyCommand::LastRecording},
        {Qt::Key_F11, Qt::NoModifier, KeyCommand::FullScreen},
        {Qt::Key_Escape, Qt::NoModifier, KeyCommand::Escape},
        {Qt::Key_Q, Qt::ControlModifier, KeyCommand::Quit},
        {Qt::Key_F1, Qt::NoModifier, KeyCommand::About},
        {Qt::Key_M, Qt::NoModifier, KeyCommand::Mute},
        {Qt::Key_M, Qt::AltModifier, std::nullopt},
        {Qt::Key_BracketRight, Qt::NoModifier, KeyCommand::NextEvent},
        {Qt::Key_BracketLeft, Qt::NoModifier, KeyCommand::PreviousEvent},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommandForKey(c.key, c.modifiers), c.command) << c.key;
    }
    // The key list shown to the user is a text of its own, so some of its entries are checked as
    // well.
    for (const char* listed :
         {"Ctrl+O", "Space", "Shift+Left", "F11", "Ctrl+S", "Ctrl+E", "Esc", "M", "Tab", "Enter"}) {
        EXPECT_TRUE(KeyListText().contains(QLatin1String(listed))) << listed;
    }
}

TEST_F(PlayerDesktopTest, DroppedFolderPlaysAndOtherUrlsAreRefused) {
    WriteRecording(root / "card" / "data" / "REC0.asd", 300);
    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.org/a.asd"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &web, Qt::LeftButton, Qt::NoModifier);
    // Cleared first, so that an accepted event can only be the handler's doing.
    enter.ignore();
    // Straight to the window's handlers: the application only delivers drops of a real drag.
    static_cast<QObject*>(player.get())->event(&enter);
    EXPECT_FALSE(enter.isAccepted());

    QMimeData folder;
    folder.setUrls(
        {QUrl::fromLocalFile(QString::fromStdString((root / "card" / "data").string()))});
    QDragEnterEvent folderEnter(QPoint(10, 10), Qt::CopyAction, &folder, Qt::LeftButton,
                                Qt::NoModifier);
    folderEnter.ignore();
    // The cast is needed because event() is public in QObject but protected in QWidget; being
    // virtual, it still reaches the window's own handler.
    static_cast<QObject*>(player.get())->event(&folderEnter);
    EXPECT_TRUE(folderEnter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &folder, Qt::LeftButton, Qt::NoModifier);
    drop.ignore();
    static_cast<QObject*>(player.get())->event(&drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->Engine().frameCounter >= 2; }, 10000));
    // The cursor is read under the playlist's mutex, as everywhere in these tests. The dropped
    // folder has been replaced by the one recording in it.
    std::lock_guard lock(player->Playlist().mutex);
    EXPECT_EQ(player->Playlist().cursor.fileCount, 1);
}

TEST_F(PlayerDesktopTest, KeysDriveThePlayerAlsoFromAnEnlargedVideoWindow) {
    // A fresh configuration starts at factor 0, so the presses go to -1, -2 and -3, and the fourth
    // changes nothing. The engine, the face's control and the label must then agree.
    Key(player.get(), Qt::Key_Minus);
    Key(player.get(), Qt::Key_Minus);
    Key(player.get(), Qt::Key_Minus);
    Key(player.get(), Qt::Key_Minus); // stays at the slowest
    EXPECT_EQ(player->Engine().speedFactor, -3);
    EXPECT_EQ(player->Skin()->Value(QStringLiteral("PlaySpeedControl")), -3);
    EXPECT_EQ(player->findChild<QLabel*>(QStringLiteral("speedRate"))->text(), "1/8x");
    // The speed was lowered first, so that none of the three recordings runs out during the checks
    // below.
    PlayFolder(3);

    Key(player.get(), Qt::Key_Space);
    EXPECT_EQ(State(), PlayerState::Paused);
    Key(player.get(), Qt::Key_Space);
    EXPECT_EQ(State(), PlayerState::Playing);
    Key(player.get(), Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(State(), PlayerState::PlayingBackward);

    Key(player.get(), Qt::Key_End);
    // Playback was running backward. The last recording, index 2 counting from 0, has to start and
    // play forward, which takes a few turns of the event loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return State() == PlayerState::Playing; }, 10000));
    {
        std::lock_guard lock(player->Playlist().mutex);
        EXPECT_EQ(player->Playlist().cursor.currentIndex, 2);
    }

    // Keys typed into an enlarged video window work as in the main window.
    player->Video(1)->Enlarge();
    Key(player->Video(1), Qt::Key_Plus, Qt::ShiftModifier);
    EXPECT_EQ(player->Engine().speedFactor, -2);
    // The first M sets the volume to 0 and the second brings back the 50 from before, so the old
    // value has to be kept while muted.
    Key(player->Video(1), Qt::Key_M);
    EXPECT_EQ(player->Skin()->Value(QStringLiteral("SoundControl")), 0);
    Key(player->Video(1), Qt::Key_M);
    EXPECT_EQ(player->Skin()->Value(QStringLiteral("SoundControl")), 50);
    // Sent to the enlarged window, Escape must not reach the player, where it could close it. The
    // same key sent to the main window first leaves full screen, and closes the player only when
    // there is none to leave.
    Key(player->Video(1), Qt::Key_Escape); // the video window keeps Escape
    EXPECT_TRUE(player->isVisible());

    Key(player.get(), Qt::Key_F11);
    EXPECT_TRUE(player->isFullScreen());
    Key(player.get(), Qt::Key_Escape); // leaves full screen, does not close
    EXPECT_FALSE(player->isFullScreen());
    EXPECT_TRUE(player->isVisible());

    // A key acts as a click on its face element, which is disabled while a file starts.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return player->Skin()->IsElementActive(QStringLiteral("BtnStop")); }, 10000));
    Key(player.get(), Qt::Key_S);
    EXPECT_EQ(State(), PlayerState::Stopped);
    Key(player.get(), Qt::Key_Escape); // otherwise Escape closes the player
    EXPECT_FALSE(player->isVisible());
}

// "]" and "[" go from event to event through the slider's seek, into the next and
// previous recordings of the list too; the slider shows the playing recording's marks.
TEST_F(PlayerDesktopTest, EventKeysJumpBetweenEventsAcrossTheList) {
    const fs::path data = root / "card" / "data";
    // One event in the first recording and two in the second: enough to step within a recording
    // and to cross the border between two in both directions.
    const std::vector<std::vector<asdgen::InjectedEvent>> plans = {
        {{asdgen::InjectedKind::Impact, 4, 2.0}},
        {{asdgen::InjectedKind::Impact, 3, 2.0}, {asdgen::InjectedKind::Impact, 8, 2.5}},
    };
    std::vector<std::vector<int>> positions; // of each recording's events
    static const std::vector<std::uint8_t> jpeg = asdgen::MakeJpeg({.camera = "T", .quality = 30});
    for (std::size_t i = 0; i < plans.size(); ++i) {
        const std::string path = (data / ("REC" + std::to_string(i) + ".asd")).string();
        // The recordings last 12 s and start 60 s apart, so their capture times do not overlap.
        ASSERT_TRUE(asdgen::BuildEventDrive({.seconds = 12,
                                             .frames = {jpeg},
                                             .events = plans[i],
                                             .startSeconds = kStart + 60 * std::int64_t(i)})
                        .Write(path));
        std::string error;
        positions.emplace_back();
        // The expected positions come from the detector itself, so the test follows the marks
        // wherever detection puts them and needs no fixed slider values.
        const auto found = events::DetectEvents(path, {}, error);
        ASSERT_TRUE(found) << error;
        for (const events::DetectedEvent& event : *found) {
            positions.back().push_back(event.position);
        }
    }
    ASSERT_EQ(positions, (std::vector<std::vector<int>>{{positions[0][0]},
                                                        {positions[1][0], positions[1][1]}}));
    // Slow playback keeps the slider close to an event after a jump, which the narrow window in
    // landsOn relies on.
    player->OnSkinValue(QStringLiteral("PlaySpeedControl"), -3);
    player->PlayPaths({data});
    // The marks appear some time after the recording starts, so the test waits for them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->Slider()->Marks().size() == 1; }, 10000));
    EXPECT_EQ(player->Slider()->Marks()[0].position, positions[0][0]);

    // Where the slider stands once the jump's seek is done; playback goes on slowly.
    auto landsOn = [&](int recording, int position) {
        return QTest::qWaitFor(
            [&] {
                // The lock is held for one look at a time and released between two polls, so the
                // player can move on meanwhile.
                std::lock_guard lock(player->Playlist().mutex);
                const int value = player->Slider()->value();
                // A slider that has run on a little still counts: for an event at 100 the values
                // 100 to 107 pass. The recording is compared too, since the same value could occur
                // in both.
                return player->Playlist().cursor.currentIndex == recording &&
                       player->Slider()->isEnabled() && value >= position && value < position + 8;
            },
            10000);
    };
    auto jump = [&](int key) {
        // The slider is disabled while a file starts or a seek is under way, so the key is held
        // back until it can take effect.
        ASSERT_TRUE(QTest::qWaitFor([&] { return player->Slider()->isEnabled(); }, 10000));
        Key(player.get(), key);
    };
    jump(Qt::Key_BracketRight);
    ASSERT_TRUE(landsOn(0, positions[0][0]));
    jump(Qt::Key_BracketRight); // past the last event here: the next recording's first
    ASSERT_TRUE(landsOn(1, positions[1][0]));
    // The marks now belong to the second recording; the first one's are gone.
    EXPECT_EQ(player->Slider()->Marks().size(), 2u);
    jump(Qt::Key_BracketRight);
    ASSERT_TRUE(landsOn(1, positions[1][1]));
    // Playback has already carried the slider to or just past the second event. The key must still
    // go to the first one and not return to the event just reached.
    jump(Qt::Key_BracketLeft);
    ASSERT_TRUE(landsOn(1, positions[1][0]));
    jump(Qt::Key_BracketLeft); // before the first event here: the previous recording's last
    ASSERT_TRUE(landsOn(0, positions[0][0]));
    EXPECT_EQ(State(), PlayerState::Playing);
}

TEST_F(PlayerDesktopTest, SnapshotSavesBothPicturesNamedByCaptureTimeWithTelemetry) {
    Key(player.get(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(messages.size(), 1u); // nothing shown yet: says so, writes nothing
    // is_empty throws for a missing folder, so it is asked only when the folder exists; either way
    // nothing was written.
    EXPECT_FALSE(fs::exists(videos) && !fs::is_empty(videos));

    player->OnSkinValue(QStringLiteral("PlaySpeedControl"), -3);
    PlayFolder(1);
    // Heading 90 is what WriteRecording puts into the GPS record, so once the compass shows it the
    // telemetry has arrived and can go into the snapshot.
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->Compass()->Heading() == 90; }, 10000));
    // Paused, so that the picture and its telemetry stay put while the files are written and
    // checked.
    Key(player.get(), Qt::Key_Space);
    ASSERT_EQ(State(), PlayerState::Paused);
    Key(player.get(), Qt::Key_S, Qt::ControlModifier);

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(videos)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory is listed in no particular order, so the names are sorted before they are told
    // apart by index.
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 2u) << messages.back();
    // The second 08 holds only the frames up to number 13, at 13 * 66 + 133 = 991 ms. At 1/8 speed
    // that leaves roughly 7 s to pause in time.
    EXPECT_TRUE(names[0].starts_with("2026-03-14 08-30-08.")) << names[0];
    EXPECT_TRUE(names[0].ends_with("_front.png")) << names[0];
    EXPECT_TRUE(names[1].ends_with("_rear.png")) << names[1];
    QImageReader reader(QString::fromStdString((videos / names[1]).string()));
    // The telemetry travels inside the PNG as a text entry, so it can be read back without looking
    // at the pixels.
    const QString text = reader.text(QString::fromLatin1(kSnapshotTextKey));
    EXPECT_TRUE(text.startsWith(QStringLiteral("GPS 37.403780 N 127.159020 E, 60")))
        << text.toStdString();
    // WriteRecording stores 512 for this axis, and 1024 units are 1 g: 512 / 1024 = 0.500.
    EXPECT_TRUE(text.contains(QStringLiteral("X : 0.500"))) << text.toStdString();
    const QImage picture = reader.read();
    // The saved picture has the docked window's size, not that of the recorded frame.
    EXPECT_EQ(picture.size(), CVideoDlg::kDockedSize);
}

TEST_F(PlayerDesktopTest, IncidentReportAndEvidenceBundleOfTheFrameShown) {
    Key(player.get(), Qt::Key_R, Qt::ControlModifier);
    ASSERT_EQ(messages.size(), 1u); // nothing shown yet: says so, writes nothing

    player->OnSkinValue(QStringLiteral("PlaySpeedControl"), -3);
    PlayFolder(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->Compass()->Heading() == 90; }, 10000));
    Key(player.get(), Qt::Key_Space);
    ASSERT_EQ(State(), PlayerState::Paused);
    const fs::path out = root / "out";
    fs::create_directories(out);
    // This is the answer the prompts give when the player asks for a folder; without it the report
    // would have no place to go.
    prompts->folder = out.string();

    Key(player.get(), Qt::Key_R, Qt::ControlModifier);
    const std::vector<std::string> reports = FilesIn(out);
    ASSERT_EQ(reports.size(), 1u) << messages.back();
    // The name joins the recording's name, the kind of document and the capture time: 2026-03-14
    // 08:30:08 becomes 20260314-083008.
    EXPECT_TRUE(reports[0].starts_with("REC0-report-20260314-083008")) << reports[0];
    EXPECT_EQ(messages.back(), "Saved:\n" + (out / reports[0]).string());

    player->EvidenceBundleCommand();
    ASSERT_TRUE(messages.back().starts_with("Evidence bundle made:")) << messages.back();
    const fs::path bundle = out / "REC0-evidence-20260314-083008";
    // Checked with the verifier, which reads the bundle from disk and does not depend on what the
    // player said about it.
    EXPECT_TRUE(evidence::VerifyBundle(bundle).AllOk());
    // The bundle brings a report of its own, apart from the one saved before, and nothing else in
    // that folder.
    EXPECT_EQ(FilesIn(bundle / "reports"),
              std::vector<std::string>{"REC0-report-20260314-083008.pdf"});
    EXPECT_EQ(State(), PlayerState::Paused); // as it was before
}

TEST_F(PlayerDesktopTest, VolumeSpeedFolderAndPositionAreRememberedPerUser) {
    PlayFolder(1);
    player->Skin()->SetValue(QStringLiteral("SoundControl"), 20);
    player->OnSkinValue(QStringLiteral("SoundControl"), 20);
    // One step up from the initial factor 0, so 1 is what has to be saved.
    Key(player.get(), Qt::Key_Plus, Qt::ShiftModifier);
    player->move(40, 30);
    // The settings file is read only after the player is closed and gone, so everything it saves
    // on the way out is in it.
    Quit();

    const RememberedState saved = LoadRememberedState(config / "player" / "player.conf");
    EXPECT_EQ(saved.volume, 20);
    EXPECT_EQ(saved.playSpeed, 1);
    ASSERT_FALSE(saved.recentFolders.empty());
    // The recent folder is the one handed to PlayPaths, while the card folder is the root above it
    // that the player was started with.
    EXPECT_EQ(saved.recentFolders.front(), (root / "card" / "data").string());
    EXPECT_EQ(saved.cardFolder, (root / "card").string());
    EXPECT_FALSE(fs::exists(root / "card" / "player.conf")); // never on the card

    // The second player shares nothing with the first but the folders, so the values below can
    // only come from the saved file.
    Start();
    EXPECT_EQ(player->Skin()->Value(QStringLiteral("SoundControl")), 20);
    EXPECT_EQ(player->Engine().speedFactor, 1);
}

TEST_F(PlayerDesktopTest, DisplaysAndFaceElementsHaveAccessibleNamesAndValues) {
    QAccessibleInterface* speed = QAccessible::queryAccessibleInterface(player->Speedometer());
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->text(QAccessible::Name), "Speed");
    QAccessibleInterface* compass = QAccessible::queryAccessibleInterface(player->Compass());
    // Nothing has been played, so the compass still stands at 0.
    EXPECT_TRUE(compass->text(QAccessible::Value).startsWith(QStringLiteral("heading 0")));

    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(player->Skin());
    // The face is a single widget that draws its controls itself. Assistive programs see them only
    // because the interface lists each element as a child.
    ASSERT_EQ(face->childCount(), player->Skin()->ElementNames().size());
    QStringList names;
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* element = face->child(i);
        // child and indexOfChild must be each other's inverse, or a screen reader would lose its
        // place among the elements.
        EXPECT_EQ(face->indexOfChild(element), i);
        EXPECT_FALSE(element->text(QAccessible::Name).isEmpty()) << i;
        names << element->text(QAccessible::Name);
        // A slider needs its value read out as well as its name; a plain button does not.
        if (element->role() == QAccessible::Slider) {
            EXPECT_FALSE(element->text(QAccessible::Value).isEmpty()) << i;
        }
    }
    EXPECT_TRUE(names.contains(QStringLiteral("Play")));
    EXPECT_TRUE(names.contains(QStringLiteral("Playback speed")));
}

// Buttons that a key also works name the key in their tooltip and as their shortcut;
// the others keep the face's own tooltip.
TEST_F(PlayerDesktopTest, FaceTooltipsNameTheKeys) {
    CSkin* skin = player->Skin();
    const auto tooltipAt = [&](const char* element) {
        // ElementRect is in the face's own coordinates and ToWidget maps it to the widget, so the
        // point hits the element at whatever size the face is drawn.
        const QPoint centre = skin->ToWidget(skin->ElementRect(QString::fromLatin1(element))).center();
        QHelpEvent help(QEvent::ToolTip, centre, skin->mapToGlobal(centre));
        // Sending the help event directly spares the hover delay, and QToolTip::text() then gives
        // the tip just shown.
        QApplication::sendEvent(skin, &help);
        return QToolTip::text();
    };
    EXPECT_EQ(tooltipAt("BtnPause"), "Pause (Space)");
    EXPECT_EQ(tooltipAt("BtnBackFrame"), "Previous frame (Left)");
    EXPECT_EQ(tooltipAt("BtnClose"), "Exit the player (Ctrl+Q)");
    // This tip includes the present value: factor 0 reads 1x.
    EXPECT_EQ(tooltipAt("PlaySpeedControl"), "Playback speed: 1x (+ or -)");
    EXPECT_EQ(tooltipAt("BtnMinimize"), "Minimize");

    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(skin);
    QStringList shortcuts;
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* element = face->child(i);
        if (element->text(QAccessible::Name) == "Play") {
            // "Play" is the forward button, and the same key combination gives PlayForward in the
            // key table above.
            EXPECT_EQ(element->text(QAccessible::Accelerator), "Shift+Right");
        }
        shortcuts << element->text(QAccessible::Accelerator);
    }
    EXPECT_TRUE(shortcuts.contains(QStringLiteral("Ctrl+O")));
}

} // namespace
