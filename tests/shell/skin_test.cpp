/*
 * Drives a real CSkin widget offscreen, first with the shipped skin and then with broken ones.
 * Tests load a skin through the SkinTest fixture, send mouse and wheel events at places taken from
 * ElementRect, and read the outcome from signal spies and from Value. Changes made from code must
 * stay silent, while the user's own must raise Click or ValueChanged. Load failures arrive through
 * the message handler, which the fixture collects into a list instead of opening a window.
 */
#include "offscreen_app.h"
#include "skin.h"
#include "widget_pixels.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// The full set of elements in the shipped skin. The first test compares the count as well, so an
// element added to the skin has to be added here too.
const QStringList kElements = {"BtnSetup",     "BtnSave",          "BtnPrint",     "BtnOpen",
                               "BtnPlay",      "BtnBackPlay",      "BtnStop",      "BtnPause",
                               "BtnClose",     "BtnMinimize",      "BtnNextFrame", "BtnBackFrame",
                               "BtnMiniClose", "PlaySpeedControl", "SoundControl"};

QString TempPath(const QString& name) {
    const QString folder = QString::fromLocal8Bit(qgetenv("ASD_TEST_TMP"));
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}

// Replaces any file left by an earlier run. The file is closed when the function returns, so
// LoadSkin can read all of it. A failed ASSERT leaves just this helper, and the calling test
// carries on.
void WriteFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(data);
}

class SkinTest : public ::testing::Test {
protected:
    void SetUp() override {
        skin.SetMessageHandler([this](const QString& text, const QString& caption) {
            messages.append(caption + ": " + text);
        });
    }

    bool LoadShipped() { return skin.LoadSkin({QStringLiteral(SHIPPED_SKIN)}) == 1; }

    // Members are built in the order they are declared, and Qt needs the application to exist
    // before a QWidget is constructed, so this must stay above `skin`.
    QApplication& app = OffscreenApp(); // before any widget member
    CSkin skin;
    QStringList messages;
};

TEST_F(SkinTest, ShippedSkinHasEveryElementClearOfTheVideosAndDisplays) {
    ASSERT_TRUE(LoadShipped());
    EXPECT_TRUE(skin.IsLoaded());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(skin.size(), QSize(1027, 748));
    // The videos, the speed display, position indicator, graph and slider of the main window.
    const QRect fixed[] = {{11, 62, 500, 375},   {516, 62, 500, 375},  {43, 486, 203, 206},
                           {296, 489, 160, 204}, {555, 501, 404, 183}, {387, 704, 300, 20}};
    for (const QString& name : kElements) {
        ASSERT_TRUE(skin.HasElement(name)) << name.toStdString();
        EXPECT_TRUE(skin.IsElementActive(name));
        const QRect rect = skin.ElementRect(name);
        for (const QRect& area : fixed) {
            EXPECT_FALSE(rect.intersects(area)) << name.toStdString();
        }
    }
    // Every name in the list was found above, so equal counts mean the skin holds no further
    // element.
    EXPECT_EQ(skin.ElementNames().size(), kElements.size());
    EXPECT_EQ(skin.Value("SoundControl"), 50);
    EXPECT_EQ(skin.Value("PlaySpeedControl"), 0);

    // The face as the user sees it, kept for looking at: as loaded, then with the
    // transport disabled (as during a seek) and the mouse over "BtnOpen".
    skin.grab().save(TempPath("face.png"));
    skin.show();
    for (const char* name : {"BtnBackFrame", "BtnBackPlay", "BtnPause", "BtnStop", "BtnPlay",
                             "BtnNextFrame", "BtnSetup"}) {
        skin.EnableElement(name, false);
    }
    QTest::mouseMove(&skin, skin.ElementRect("BtnOpen").center());
    skin.grab().save(TempPath("face_disabled_hover.png"));
}

TEST_F(SkinTest, EnableDisableAndValuesFromCodeRaiseNoEvent) {
    ASSERT_TRUE(LoadShipped());
    QSignalSpy values(&skin, &CSkin::ValueChanged);
    EXPECT_TRUE(skin.EnableElement("BtnOpen", false));
    EXPECT_TRUE(skin.IsDisabled("BtnOpen"));
    EXPECT_FALSE(skin.IsElementActive("BtnOpen"));
    EXPECT_TRUE(skin.EnableElement("BtnOpen", true));
    EXPECT_FALSE(skin.IsDisabled("BtnOpen"));
    EXPECT_FALSE(skin.EnableElement("NoSuchElement", false));

    EXPECT_TRUE(skin.SetValue("SoundControl", 80));
    EXPECT_EQ(skin.Value("SoundControl"), 80);
    EXPECT_TRUE(skin.SetValue("PlaySpeedControl", 9));
    EXPECT_EQ(skin.Value("PlaySpeedControl"), 3) << "clamped to the range";
    EXPECT_FALSE(skin.SetValue("BtnPlay", 1));
    // Covers all the calls above, the clamped one included: a control set by the program must not
    // come back to it as a user's change.
    EXPECT_EQ(values.size(), 0);
}

// Element names match in any letter case, as the player's commands match them.
TEST_F(SkinTest, ElementNamesMatchInAnyCase) {
    ASSERT_TRUE(LoadShipped());
    EXPECT_TRUE(skin.SetValue("soundcontrol", 80));
    EXPECT_EQ(skin.Value("SOUNDCONTROL"), 80);
    EXPECT_TRUE(skin.EnableElement("btnopen", false));
    EXPECT_TRUE(skin.IsDisabled("BtnOpen"));
}

// A touchpad turns the wheel in fractions of a notch: four quarters move the control
// as one whole notch does.
TEST_F(SkinTest, TouchpadWheelFractionsAddUpToANotch) {
    ASSERT_TRUE(LoadShipped());
    skin.show();
    const QPointF at = skin.ElementRect("SoundControl").center();
    // Qt gives wheel angles in eighths of a degree, and a usual notch is 15 degrees, so 120 is one
    // notch and 30 a quarter. sendEvent returns after the event is handled, so the value can be
    // read at once.
    auto turn = [&](int eighths) {
        QWheelEvent wheel(at, skin.mapToGlobal(at), QPoint(), QPoint(0, eighths), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&skin, &wheel);
    };
    skin.SetValue("SoundControl", 50);
    turn(120);
    const int oneNotch = skin.Value("SoundControl");
    // If a whole notch did nothing, both runs would end at 50 and the last comparison would prove
    // nothing.
    ASSERT_NE(oneNotch, 50);
    skin.SetValue("SoundControl", 50);
    for (int i = 0; i < 4; ++i) {
        // Each turn alone is less than a notch. The skin has to carry the remainder from event to
        // event until 4 x 30 makes 120, or the control would never move.
        turn(30);
    }
    EXPECT_EQ(skin.Value("SoundControl"), oneNotch);
}

TEST_F(SkinTest, ClicksAndDragsRaiseEventsOnlyOnEnabledElements) {
    ASSERT_TRUE(LoadShipped());
    skin.show();
    QSignalSpy clicks(&skin, &CSkin::Click);
    QSignalSpy values(&skin, &CSkin::ValueChanged);
    const QPoint play = skin.ElementRect("BtnPlay").center();
    QTest::mouseClick(&skin, Qt::LeftButton, {}, play);
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toString(), "BtnPlay");

    skin.EnableElement("BtnPlay", false);
    QTest::mouseClick(&skin, Qt::LeftButton, {}, play);
    EXPECT_EQ(clicks.size(), 1) << "a disabled element does nothing";

    // Pressing on a button and releasing elsewhere is no click.
    QTest::mousePress(&skin, Qt::LeftButton, {}, skin.ElementRect("BtnStop").center());
    QTest::mouseRelease(&skin, Qt::LeftButton, {}, QPoint(500, 600));
    EXPECT_EQ(clicks.size(), 1);

    const QRect sound = skin.ElementRect("SoundControl");
    // A press near the left end puts the value at the range's start, so the volume goes from 50 to
    // 0 and one signal carries the name and the new value.
    QTest::mouseClick(&skin, Qt::LeftButton, {}, QPoint(sound.left() + 1, sound.center().y()));
    ASSERT_EQ(values.size(), 1);
    EXPECT_EQ(values.at(0).at(0).toString(), "SoundControl");
    EXPECT_EQ(values.at(0).at(1).toInt(), 0);

    const QRect speed = skin.ElementRect("PlaySpeedControl");
    // The press alone already moves the speed from 0 to -3, which is the second signal. The drag
    // to the right end then finishes at 3, with any number of steps between, hence the check for
    // at least three signals and the look at the last.
    QTest::mousePress(&skin, Qt::LeftButton, {}, QPoint(speed.left(), speed.center().y()));
    QTest::mouseMove(&skin, QPoint(speed.right(), speed.center().y()));
    QTest::mouseRelease(&skin, Qt::LeftButton, {}, QPoint(speed.right(), speed.center().y()));
    ASSERT_GE(values.size(), 3);
    EXPECT_EQ(values.at(1).at(1).toInt(), -3);
    EXPECT_EQ(values.last().at(1).toInt(), 3);
    EXPECT_EQ(skin.Value("PlaySpeedControl"), 3);

    skin.EnableElement("SoundControl", false);
    const int before = static_cast<int>(values.size());
    // On an enabled control this click near the right end would raise the volume well above 0.
    QTest::mouseClick(&skin, Qt::LeftButton, {}, QPoint(sound.right() - 1, sound.center().y()));
    EXPECT_EQ(values.size(), before);
    EXPECT_EQ(skin.Value("SoundControl"), 0);
}

TEST_F(SkinTest, DraggingTheTitleBarMovesTheWindow) {
    ASSERT_TRUE(LoadShipped());
    skin.move(100, 100);
    skin.show();
    // Read back after showing, so the test measures the distance moved and does not depend on
    // where the window was placed.
    const QPoint start = skin.pos();
    QTest::mousePress(&skin, Qt::LeftButton, {}, QPoint(300, 20));
    // Positions are relative to the window: from (300, 20) to (340, 50) is 40 to the right and 30
    // down, the shift expected below.
    QTest::mouseMove(&skin, QPoint(340, 50));
    QTest::mouseRelease(&skin, Qt::LeftButton, {}, QPoint(340, 50));
    EXPECT_EQ(skin.pos(), start + QPoint(40, 30));
}

TEST_F(SkinTest, BrokenOrMissingSkinGivesTheMessageAndAPlainFace) {
    const QString broken = TempPath("broken.skn");
    WriteFile(broken, R"({"version": 1, "forms": [{"name": "Player", "size": [10, 10]}]})");
    const QString missingArt = TempPath("missing_art.skn");
    WriteFile(missingArt, R"({"version": 1, "forms": [{"name": "Player", "size": [100, 100],
        "elements": [{"name": "BtnPlay", "kind": "button", "rect": [0, 0, 9, 9],
                      "image": "no_such.png"}]}]})");
    const QString otherForm = TempPath("other_form.skn");
    WriteFile(otherForm, R"({"version": 1, "forms": [{"name": "Other", "size": [10, 10],
        "elements": []}]})");

    // Four files fail in turn: one that does not exist, one whose form has no "elements", one
    // naming an image that is not there, and one without a "Player" form. The user still gets a
    // single message for the whole list.
    EXPECT_EQ(skin.LoadSkin({TempPath("absent.skn"), broken, missingArt, otherForm}), 0);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], "Error: Could not load or apply the skin.");
    EXPECT_FALSE(skin.IsLoaded());
    // No size from a refused file, such as 10 x 10 or 100 x 100, may stay applied.
    EXPECT_EQ(skin.size(), CSkin::kPlainFaceSize);
    EXPECT_TRUE(skin.IsElementActive("BtnPlay")) << "without a skin every click is acted on";

    // The first file that loads wins; the message is not shown.
    EXPECT_EQ(skin.LoadSkin({broken, QStringLiteral(SHIPPED_SKIN)}), 1);
    // Still the one message from the first call, although a broken file was tried again.
    EXPECT_EQ(messages.size(), 1);
}

} // namespace
