// The main window's face on today's screens and keyboards, offscreen: fitted to a screen
// smaller than itself, and worked by the keyboard alone.
#include "asd_builder.h"
#include "face_layout.h"
#include "gsensor_graph.h"
#include "jpeg_frames.h"
#include "player_dlg.h"
#include "player_test_support.h"
#include "seek_slider.h"
#include "skin.h"
#include "speedometer_ctrl.h"
#include "test_folder.h"
#include "video_dlg.h"

#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class PlayerFaceTest : public testing::Test {
protected:
    void SetUp() override {
        PlayerTestApp();
        root = TestFolder();
        std::filesystem::create_directories(root / "card" / "data");
        // A state of its own: no volume or speed remembered from another test.
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((root / "config").string()));
        player = std::make_unique<CPlayerDlg>(DriveTable::ForCard(root / "card"),
                                              std::make_unique<RecordingPrompts>(&messages));
        player->show();
        player->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(player.get()));
    }
    void TearDown() override {
        player->close();
        player.reset();
    }

    CSkin* Skin() const { return player->Skin(); }
    // What has the keyboard focus: a face element's name, a widget's accessible name, or
    // "" when the window keeps it.
    QString Focused() const {
        QWidget* focused = QApplication::focusWidget();
        if (focused == Skin()) {
            return Skin()->FocusedElement();
        }
        return focused == player.get() ? QString() : focused->accessibleName();
    }
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused != nullptr ? focused : player.get(), static_cast<Qt::Key>(key),
                        modifiers);
    }
    // Tabs until `stop` has the focus; false when a whole round does not reach it.
    bool TabTo(const QString& stop) {
        for (int i = 0; i < 30 && Focused() != stop; ++i) {
            Press(Qt::Key_Tab);
        }
        return Focused() == stop;
    }

    std::filesystem::path root;
    std::vector<std::string> messages;
    std::unique_ptr<CPlayerDlg> player;
};

TEST_F(PlayerFaceTest, OnASmallScreenTheFaceIsScaledDownAndClicksStillHitTheirElements) {
    EXPECT_EQ(Skin()->Scale(), 1.0);
    EXPECT_EQ(player->size(), QSize(1027, 748));

    player->FitToArea(QRect(0, 0, 800, 600));
    const double scale = Skin()->Scale();
    EXPECT_NEAR(scale, 800.0 / 1027, 0.001);
    EXPECT_LE(player->width(), 800);
    EXPECT_LE(player->height(), 600);
    // Every part stays where the scaled face shows it, inside the window.
    const QRect window = player->rect();
    EXPECT_EQ(player->Speedometer()->geometry(),
              QRect(face_scale::ToWidget(face_layout::kSpeedometer.rect, scale).topLeft(),
                    face_scale::ToWidget(QSize(206, 206), scale)));
    EXPECT_EQ(player->Video(1)->geometry(),
              face_scale::ToWidget(face_layout::kDockedVideoRect[1], scale));
    for (QWidget* part :
         {static_cast<QWidget*>(player->Graph()), static_cast<QWidget*>(player->Slider()),
          static_cast<QWidget*>(player->Video(0))}) {
        EXPECT_TRUE(window.contains(part->geometry())) << part->geometry().x();
    }

    // A click at an element's scaled place works that element, and nothing else.
    QSignalSpy clicks(Skin(), &CSkin::Click);
    const QRect stop = Skin()->ToWidget(Skin()->ElementRect(QStringLiteral("BtnStop")));
    QTest::mouseClick(Skin(), Qt::LeftButton, {}, stop.center());
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].toString(), QStringLiteral("BtnStop"));
    const QRect volume = Skin()->ToWidget(Skin()->ElementRect(QStringLiteral("SoundControl")));
    QTest::mouseClick(Skin(), Qt::LeftButton, {}, QPoint(volume.right(), volume.center().y()));
    EXPECT_EQ(Skin()->Value(QStringLiteral("SoundControl")), 100);
    EXPECT_EQ(player->SpeakerVolume(), 100);
    // The speaker icon drawn on the face mutes at its scaled place.
    QTest::mouseClick(Skin(), Qt::LeftButton, {},
                      Skin()->ToWidget(face_layout::kSpeakerIcon).center());
    EXPECT_EQ(player->SpeakerVolume(), 0);

    // Back on a screen the face fits: its own size again.
    player->FitToArea(QRect(0, 0, 1920, 1080));
    EXPECT_EQ(Skin()->Scale(), 1.0);
    EXPECT_EQ(player->size(), QSize(1027, 748));
    EXPECT_EQ(player->Video(1)->geometry(), face_layout::kDockedVideoRect[1]);
}

TEST_F(PlayerFaceTest, TabVisitsEveryElementDisplayAndTheSliderOnceInReadingOrder) {
    player->Slider()->Enable(true); // as while a recording plays
    const QStringList expected = {
        "BtnOpen",          "BtnSetup",     "BtnSave",      "BtnPrint",
        "BtnMinimize",      "BtnMiniClose", "Speed",        "Heading and position",
        "G-sensor",         "BtnBackFrame", "BtnBackPlay",  "BtnStop",
        "BtnPause",         "BtnPlay",      "BtnNextFrame", "Playing position",
        "PlaySpeedControl", "SoundControl", "BtnClose"};
    EXPECT_EQ(Focused(), QString());
    QStringList visited;
    for (int i = 0; i < expected.size(); ++i) {
        Press(Qt::Key_Tab);
        visited << Focused();
    }
    EXPECT_EQ(visited, expected);
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), expected.first()); // round again
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), expected.last());

    // A disabled element is passed over.
    Skin()->EnableElement(QStringLiteral("BtnStop"), false);
    ASSERT_TRUE(TabTo(QStringLiteral("BtnBackPlay")));
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), QStringLiteral("BtnPause"));
}

// The focused slider disabled (by every seek and at every file's end) keeps its stop:
// the window takes the keys meanwhile, never the face's "BtnOpen", and the slider has
// the focus again once enabled; Tab from the kept stop goes on past it.
TEST_F(PlayerFaceTest, TheFocusStaysOnTheSliderWhileItIsDisabled) {
    CSeekSlider* slider = player->Slider();
    slider->Enable(true); // as while a recording plays
    ASSERT_TRUE(QTest::qWaitFor([&] { return slider->isEnabled(); }));
    const QString stop = slider->accessibleName();
    ASSERT_TRUE(TabTo(stop));
    Press(Qt::Key_Tab);
    const QString after = Focused();
    ASSERT_TRUE(TabTo(stop));

    slider->Enable(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !slider->isEnabled(); }));
    EXPECT_EQ(Focused(), QString()) << "the window keeps the keys";
    slider->Enable(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return slider->isEnabled(); }));
    EXPECT_EQ(Focused(), stop);

    slider->Enable(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !slider->isEnabled(); }));
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), after);
}

// Focused, the slider moves with the arrows and Page Up/Down, each move a seek; not
// focused, the arrows are the player's frame steps and the slider stays.
TEST_F(PlayerFaceTest, AFocusedSliderMovesWithTheArrowsAndPageKeys) {
    CSeekSlider* slider = player->Slider();
    slider->setRange(0, 1000);
    slider->Enable(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return slider->isEnabled(); }));
    QSignalSpy seeks(slider, &CSeekSlider::Released);
    ASSERT_TRUE(TabTo(slider->accessibleName()));
    const std::vector<std::pair<int, int>> moves = {
        {Qt::Key_Right, 10}, {Qt::Key_PageUp, 110}, {Qt::Key_Left, 100},
        {Qt::Key_PageDown, 0}, {Qt::Key_Down, 0}, {Qt::Key_Up, 10}};
    for (const auto& [key, position] : moves) {
        Press(key);
        ASSERT_FALSE(seeks.isEmpty()) << key;
        EXPECT_EQ(seeks.takeLast()[0].toInt(), position) << key;
        // The seek disables the slider until it reached its target; then the slider
        // has the focus again.
        slider->Enable(true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Focused() == slider->accessibleName(); }));
    }

    Press(Qt::Key_Escape); // the window takes the keys again
    ASSERT_EQ(Focused(), QString());
    Press(Qt::Key_Right);
    EXPECT_TRUE(seeks.isEmpty());
    EXPECT_EQ(slider->value(), 10);
}

TEST_F(PlayerFaceTest, TheFocusIsMarkedAndEscapeOrAClickDropsItBeforeEscapeCloses) {
    const QRect speedometer = player->Speedometer()->geometry();
    const auto markedPixels = [&] {
        const QImage shown = player->grab().toImage();
        // The frame's bright line just outside the display.
        int count = 0;
        for (int x = speedometer.left(); x <= speedometer.right(); ++x) {
            const QColor colour = shown.pixelColor(x, speedometer.top() - 2);
            count += colour.red() > 200 && colour.green() > 150 && colour.blue() < 110 ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(markedPixels(), 0);
    ASSERT_TRUE(TabTo(QStringLiteral("Speed")));
    EXPECT_GT(markedPixels(), speedometer.width() / 2);

    Press(Qt::Key_Escape);
    EXPECT_EQ(Focused(), QString());
    EXPECT_TRUE(player->isVisible()) << "the first Escape only drops the focus";
    EXPECT_EQ(markedPixels(), 0);

    ASSERT_TRUE(TabTo(QStringLiteral("BtnPlay")));
    QTest::mouseClick(Skin(), Qt::LeftButton, {}, QPoint(600, 300));
    EXPECT_EQ(Focused(), QString());
}

TEST_F(PlayerFaceTest, KeysOnAFocusedElementDoWhatTheMouseDoesAndSpaceKeepsItsBindingElsewhere) {
    QSignalSpy clicks(Skin(), &CSkin::Click);
    ASSERT_TRUE(TabTo(QStringLiteral("BtnMinimize")));
    for (const int key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        Press(key);
    }
    ASSERT_EQ(clicks.count(), 3);
    EXPECT_EQ(clicks[2][0].toString(), QStringLiteral("BtnMinimize"));
    EXPECT_TRUE(player->isMinimized());
    player->showNormal();

    // The arrows move a focused value as the wheel does: the volume reaches the speaker.
    ASSERT_TRUE(TabTo(QStringLiteral("SoundControl")));
    Press(Qt::Key_Right);
    EXPECT_EQ(Skin()->Value(QStringLiteral("SoundControl")), 55);
    EXPECT_EQ(player->SpeakerVolume(), 55);
    Press(Qt::Key_Left);
    Press(Qt::Key_Left);
    EXPECT_EQ(player->SpeakerVolume(), 45);

    // On a display Space keeps the player's own binding, as it has without any focus.
    asdgen::AsdBuilder recording;
    const std::vector<std::uint8_t> jpeg = asdgen::MakeJpeg({.camera = "T", .quality = 30});
    for (int i = 0; i < 300; ++i) {
        recording.Video(static_cast<std::uint8_t>(i % 2), 1773477008 + i / 15, 0, jpeg);
    }
    ASSERT_TRUE(recording.Write((root / "card" / "data" / "REC0.asd").string()));
    player->PlayPaths({root / "card" / "data"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->Engine().frameCounter >= 2; }, 10000));
    ASSERT_TRUE(TabTo(QStringLiteral("Speed")));
    Press(Qt::Key_Space);
    EXPECT_EQ(player->Engine().state, PlayerState::Paused);
    Press(Qt::Key_Escape);
    Press(Qt::Key_Space);
    EXPECT_EQ(player->Engine().state, PlayerState::Playing);
    EXPECT_TRUE(player->isVisible());
}

// What a screen reader asks the face when it hears of a focus change (Qt delivers the
// change itself only while a reader is connected, which offscreen never is).
TEST_F(PlayerFaceTest, ScreenReadersFindTheFocusedFaceElement) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(Skin());
    EXPECT_EQ(face->focusChild(), nullptr);
    for (int i = 0; i < 3; ++i) {
        Press(Qt::Key_Tab);
    }
    QAccessibleInterface* focused = face->focusChild();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->text(QAccessible::Name), QStringLiteral("Export to AVI"));
    EXPECT_TRUE(focused->state().focused);
    EXPECT_TRUE(focused->state().focusable);
    EXPECT_FALSE(face->child(0)->state().focused);
}

} // namespace
