// The settings dialog driven offscreen through its controls, as a user would.
#include "caption_label.h"
#include "config_dlg.h"
#include "flat_combo_box.h"
#include "recording_prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using Message = RecordingPrompts::Message;

// Never destroyed: input events create Qt's pointing device, whose teardown among static
// destructors after a static QApplication crashes at exit.
QApplication& App() {
    // Static because QApplication keeps referring to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Compared character by character with what the dialog asks, so the wording and the trailing space
// are part of the expectation.
const char* const kWarning = "If you change setting of Pre-recording time, locking of event "
                             "recording file will be dissolved.\nAre you sure continue? ";

// A card whose values all lie within their lists. The list fields are indices from 0, so gsensor 2
// shows "Low" and time zone 27 " GMT+08:00", but the pre-recording time is in minutes: 3 is the
// entry at index 2.
DeviceSettings CardSettings() {
    DeviceSettings s;
    s.resolution = 40;
    s.qualityIndex = 1;
    s.gsensor = 2;
    s.useAudio = 1;
    s.preRecTime = 3;
    s.usePassword = 1;
    s.password = "2580";
    s.timeZone = 27;
    s.daylightSaving = 1;
    s.speedUnit = 2;
    s.vehicleNumber = "DEMO 01";
    s.useGSensor = 1;
    s.disableEraseButton = 0;
    return s;
}

// Each test gets a fresh dialog whose questions are answered by the fixture instead of a message
// box. The dialog is declared last: it uses the prompts, the questions and the answer, so they
// must be constructed before it and destroyed after it.
class ConfigDlgTest : public ::testing::Test {
protected:
    // Opens the dialog on `settings` without running its own event loop.
    void Open(const DeviceSettings& settings, bool indexExists = false) {
        dialog.SetSettings(settings, indexExists);
        dialog.show();
        // A failure here leaves only this helper; the calling test still runs on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }

    // Finds a control by type and object name together. ASSERT can't be used in a function that
    // returns a value, so a missing control is reported by name and null is returned.
    template <typename T> T* Control(const char* name) {
        T* control = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    CFlatComboBox* List(const char* name) { return Control<CFlatComboBox>(name); }
    QCheckBox* Check(const char* name) { return Control<QCheckBox>(name); }
    QLineEdit* Edit(const char* name) { return Control<QLineEdit>(name); }

    void Click(const char* name) {
        QAbstractButton* button = Control<QAbstractButton>(name);
        // Clicks 6 pixels from the left edge, where a check box has its indicator. A check box
        // reacts only on its indicator and text, and the centre of a wide one may lie beyond both.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    void PressOk() { Click("okButton"); }
    // The dialog closed with OK.
    bool Accepted() const { return !dialog.isVisible() && dialog.result() == QDialog::Accepted; }

    QApplication& app = App();
    RecordingPrompts prompts;
    std::vector<std::string> questions;
    // Read when a question is asked, so a test can change it between two presses of OK.
    bool answer = true;
    CConfigDlg dialog{prompts, [this](const std::string& text, const std::string& caption) {
                          // Caption and text are kept as one string, "caption|text", so a single
                          // comparison covers both.
                          questions.push_back(caption + "|" + text);
                          return answer;
                      }};
};

TEST_F(ConfigDlgTest, ShowsTheCardsValuesInItsControls) {
    Open(CardSettings());
    // The leading space belongs to the title, as it does to the time zone entries below.
    EXPECT_EQ(dialog.windowTitle(), " Configuration");
    EXPECT_LE(dialog.width(), 1024);
    EXPECT_LE(dialog.height(), 768);
    EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(230, 230, 230));

    std::vector<QString> captions;
    for (const char* name :
         {"qualityCaption", "gsensorCaption", "audioCaption", "preRecCaption", "passwordCaption",
          "timeZoneCaption", "speedCaption", "vehicleCaption"}) {
        captions.push_back(Control<CCaptionLabel>(name)->Caption());
    }
    EXPECT_EQ(captions,
              (std::vector<QString>{"Video Quality", "GSensor Sensitivity", "Audio Recording",
                                    "Pre Recording time", "Password Setting", "Time Zone Setting",
                                    "Unit of Speed ", "Number of Vehicle"}));

    auto items = [](QComboBox* list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) {
            texts << list->itemText(i);
        }
        return texts;
    };
    EXPECT_EQ(items(List("qualityList")), QStringList({"High", "Standard", "Normal"}));
    EXPECT_EQ(items(List("gsensorList")), QStringList({"High", "Normal", "Low", "Very Low"}));
    EXPECT_EQ(items(List("preRecList")), QStringList({"1 Minute", "2 Minute", "3 Minute"}));
    const QStringList zones = items(List("timeZoneList"));
    // Valid zone indices are 0 to 33. Entry 23 is the zone without daylight saving that a later
    // test chooses.
    ASSERT_EQ(zones.size(), 34);
    EXPECT_EQ(zones.front(), " GMT-12:00");
    EXPECT_EQ(zones[23], " GMT+05:45");
    EXPECT_EQ(zones.back(), " GMT+13:00");

    EXPECT_EQ(List("qualityList")->currentText(), "Standard");
    EXPECT_EQ(List("gsensorList")->currentText(), "Low");
    EXPECT_EQ(List("preRecList")->currentText(), "3 Minute");
    EXPECT_EQ(List("timeZoneList")->currentText(), " GMT+08:00");
    EXPECT_TRUE(Control<QRadioButton>("OFF")->isChecked());
    EXPECT_TRUE(Control<QRadioButton>("Knot")->isChecked());
    EXPECT_TRUE(Check("usePassword")->isChecked());
    EXPECT_TRUE(Check("daylightSaving")->isChecked());
    EXPECT_TRUE(Check("daylightSaving")->isEnabled());
    // The confirmation is filled in along with the password, so OK passes when neither was
    // touched.
    for (const char* box : {"passwordBox", "confirmBox"}) {
        EXPECT_EQ(Edit(box)->text(), "2580");
        EXPECT_EQ(Edit(box)->echoMode(), QLineEdit::Password);
        EXPECT_EQ(Edit(box)->maxLength(), 10);
    }
    EXPECT_EQ(Edit("vehicleBox")->text(), "DEMO 01");
    EXPECT_EQ(Edit("vehicleBox")->maxLength(), 30);

    // Nothing changed: OK gives back what it was given, RESOLUTION included.
    PressOk();
    EXPECT_TRUE(Accepted());
    // Compares the whole structure, so a field the dialog forgot to carry over would show here.
    EXPECT_EQ(dialog.Settings(), CardSettings());
    EXPECT_FALSE(dialog.DeleteIndex());
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ConfigDlgTest, EveryTextFitsItsControlInsideTheDialog) {
    Open(CardSettings());
    for (QWidget* child : dialog.findChildren<QWidget*>()) {
        // Only direct children are measured: the geometry of a deeper one, such as a part inside a
        // list, is relative to its own parent and can't be compared with the dialog's rectangle.
        if (!child->isVisible() || child->parentWidget() != &dialog) {
            continue;
        }
        EXPECT_TRUE(dialog.rect().contains(child->geometry())) << child->objectName().toStdString();
        // Tested first because a push button is also a QAbstractButton and would otherwise be held
        // to its size hint.
        if (auto* button = qobject_cast<QPushButton*>(child)) {
            // A push button's size hint has a style minimum; its text needs less.
            EXPECT_GE(button->width(),
                      button->fontMetrics().horizontalAdvance(button->text()) + 12);
        } else if (qobject_cast<QAbstractButton*>(child) || qobject_cast<QLabel*>(child)) {
            EXPECT_GE(child->width(), child->sizeHint().width())
                << child->objectName().toStdString();
        }
    }
}

TEST_F(ConfigDlgTest, UncheckingUsePasswordKeepsTheOldPassword) {
    Open(CardSettings());
    // The card starts with the password in use, so this click turns it off. OK then changes the
    // flag alone; the stored password survives for when it is turned on again.
    Click("usePassword");
    EXPECT_FALSE(Edit("passwordBox")->isEnabled());
    EXPECT_FALSE(Edit("confirmBox")->isEnabled());
    PressOk();
    ASSERT_TRUE(Accepted());
    EXPECT_EQ(dialog.Settings().usePassword, 0);
    EXPECT_EQ(dialog.Settings().password, "2580");
}

TEST_F(ConfigDlgTest, OkChecksThePasswordBeforeAnythingElse) {
    // Empty, mistyped and unconfirmed passwords are each refused with one message. Ten characters,
    // the most a box holds, are accepted.
    const struct {
        const char* password;
        const char* confirm;
        std::vector<Message> messages;
    } cases[] = {
        {"", "", {{"Please use 1 to 10 characters for your password.", "Password Error"}}},
        {"1234", "1243", {{"Please verify your password agin.", "Password Error"}}},
        {"1234", "", {{"Please verify your password agin.", "Password Error"}}},
        {"0123456789", "0123456789", {}},
    };
    for (const auto& c : cases) {
        RecordingPrompts answers;
        std::vector<std::string> asked;
        // A dialog of its own for each case, so text typed in one case can't run into the next.
        CConfigDlg dlg(answers, [&](const std::string& text, const std::string&) {
            asked.push_back(text);
            return true;
        });
        DeviceSettings settings = CardSettings();
        // Starting with the password off leaves both boxes empty once the click below turns it on,
        // so they hold exactly what is typed and not "2580" with more behind it.
        settings.usePassword = 0;
        dlg.SetSettings(settings, true);
        dlg.show();
        auto* use = dlg.findChild<QCheckBox*>("usePassword");
        QTest::mouseClick(use, Qt::LeftButton, {}, QPoint(6, use->height() / 2));
        // From 3 minutes to 1 on a card with an index: the warning is now due in every case. That
        // it isn't asked after a refused password proves that the password is checked first.
        dlg.findChild<CFlatComboBox*>("preRecList")->setCurrentIndex(0);
        QTest::keyClicks(dlg.findChild<QLineEdit*>("passwordBox"), c.password);
        QTest::keyClicks(dlg.findChild<QLineEdit*>("confirmBox"), c.confirm);
        QTest::mouseClick(dlg.findChild<QPushButton*>("okButton"), Qt::LeftButton);
        EXPECT_EQ(answers.messages, c.messages) << c.password;
        // A refused password stays in the dialog before the warning is asked.
        EXPECT_EQ(dlg.isVisible(), !c.messages.empty()) << c.password;
        EXPECT_EQ(asked.size(), c.messages.empty() ? 1u : 0u) << c.password;
    }
}

TEST_F(ConfigDlgTest, AZoneWithoutDaylightSavingDisablesDstAtOnceAndOkWritesZero) {
    Open(CardSettings());
    QComboBox* zones = List("timeZoneList");
    // The leading space is needed, since findText looks for the exact text.
    zones->setCurrentIndex(zones->findText(" GMT+05:45"));
    // The box follows the list at once, without OK, but keeps its tick until OK writes 0 and
    // removes it.
    EXPECT_FALSE(Check("daylightSaving")->isEnabled());
    EXPECT_TRUE(Check("daylightSaving")->isChecked()); // cleared only by OK
    PressOk();
    ASSERT_TRUE(Accepted());
    EXPECT_EQ(dialog.Settings().timeZone, 23);
    EXPECT_EQ(dialog.Settings().daylightSaving, 0);
    EXPECT_FALSE(Check("daylightSaving")->isChecked());
}

TEST_F(ConfigDlgTest, AChangedPreRecordingTimeWarnsOnlyWhenTheCardHasAnIndex) {
    Open(CardSettings(), false);
    // Index 1 is 2 minutes, a real change from 3. Without an index on the card there is nothing to
    // ask about or to delete, so OK goes straight through.
    List("preRecList")->setCurrentIndex(1);
    PressOk();
    ASSERT_TRUE(Accepted());
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(dialog.Settings().preRecTime, 2);
    EXPECT_FALSE(dialog.DeleteIndex());
}

// Answering no cancels only this press of OK: the dialog stays open with the new time still
// chosen. The next OK therefore finds the same change and asks again, which makes two questions,
// and only the yes requests the delete.
TEST_F(ConfigDlgTest, NoToTheWarningStaysWithTheNewTimeAndYesAsksForTheDelete) {
    Open(CardSettings(), true);
    List("preRecList")->setCurrentIndex(1);
    answer = false;
    PressOk();
    EXPECT_EQ(questions, std::vector<std::string>{std::string("Information|") + kWarning});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(List("preRecList")->currentText(), "2 Minute");
    EXPECT_FALSE(dialog.DeleteIndex());

    answer = true;
    PressOk();
    ASSERT_TRUE(Accepted());
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_TRUE(dialog.DeleteIndex());
    EXPECT_EQ(dialog.Settings().preRecTime, 2);
}

// QDialog would normally close on Escape and press a default button on Enter. Here neither key may
// do so, whether the focus is in a text box, on the OK button or the key goes to the dialog
// itself. Ordinary typing still gets through, as the added "X" shows.
TEST_F(ConfigDlgTest, EnterAndEscapeDoNothing) {
    Open(CardSettings());
    QLineEdit* vehicle = Edit("vehicleBox");
    vehicle->setFocus();
    QTest::keyClicks(vehicle, "X");
    QTest::keyClick(vehicle, Qt::Key_Return);
    QTest::keyClick(vehicle, Qt::Key_Enter);
    QTest::keyClick(vehicle, Qt::Key_Escape);
    QPushButton* ok = Control<QPushButton>("okButton");
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Return);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(vehicle->text(), "DEMO 01X");
    PressOk();
    ASSERT_TRUE(Accepted());
    EXPECT_EQ(dialog.Settings().vehicleNumber, "DEMO 01X");
}

// Disabling the list only blocks the user. Its choice, index 0 for "High", is kept and written
// next to the cleared flag.
TEST_F(ConfigDlgTest, TheSensitivityListIsDisabledWithoutGSensorEventsButStillWritten) {
    Open(CardSettings());
    List("gsensorList")->setCurrentIndex(0);
    Click("useGSensorEvent");
    EXPECT_FALSE(List("gsensorList")->isEnabled());
    EXPECT_EQ(List("gsensorList")->currentText(), "High");
    PressOk();
    ASSERT_TRUE(Accepted());
    EXPECT_EQ(dialog.Settings().useGSensor, 0);
    EXPECT_EQ(dialog.Settings().gsensor, 0);
}

TEST_F(ConfigDlgTest, AValueOutsideItsListIsKeptUntilAnItemIsChosen) {
    // Each value misses its list: 6 of three qualities, 7 of four sensitivities, 40 of 34 zones,
    // and 0 minutes where the first entry is 1. The lists then show no choice, and OK must return
    // the original value rather than the -1 of an empty selection.
    DeviceSettings outside = CardSettings();
    outside.qualityIndex = 6; // QPVAL 9
    outside.preRecTime = 0;
    outside.gsensor = 7;
    outside.timeZone = 40;
    Open(outside, true);
    for (const char* name : {"qualityList", "gsensorList", "preRecList", "timeZoneList"}) {
        EXPECT_EQ(List(name)->currentIndex(), -1) << name;
    }
    // A zone that isn't in the list doesn't count as one without daylight saving.
    EXPECT_TRUE(Check("daylightSaving")->isEnabled());
    PressOk();
    ASSERT_TRUE(Accepted());
    EXPECT_EQ(dialog.Settings(), outside);
    // An index exists, but a time of 0 that nobody touched is no change, so there is no warning.
    EXPECT_TRUE(questions.empty());

    // Loads the same values into the dialog again. Now two lists get a choice and are written,
    // index 2 as 3 minutes, while the two left alone still give back 7 and 40.
    Open(outside, false);
    List("qualityList")->setCurrentIndex(0);
    List("preRecList")->setCurrentIndex(2);
    PressOk();
    ASSERT_TRUE(Accepted());
    EXPECT_EQ(dialog.Settings().qualityIndex, 0);
    EXPECT_EQ(dialog.Settings().preRecTime, 3);
    EXPECT_EQ(dialog.Settings().gsensor, 7);
    EXPECT_EQ(dialog.Settings().timeZone, 40);
}

// DoModal returns 1 for OK and 2 for Cancel or the close box, unlike QDialog's own 0 for a
// rejected dialog. The same dialog is run three times in a row, so it must be able to open again
// after each ending.
TEST_F(ConfigDlgTest, DoModalEndsOnlyByOkCancelOrTheCloseBox) {
    dialog.SetSettings(CardSettings(), false);
    const struct {
        const char* action;
        int result;
    } cases[] = {{"ok", 1}, {"cancel", 2}, {"close", 2}};
    for (const auto& c : cases) {
        // Set up before DoModal because that call blocks; the timer fires inside its event loop.
        // Capturing by reference works since DoModal doesn't return before the action has ended
        // it.
        QTimer::singleShot(0, &dialog, [&] {
            // Escape goes first in each run to show that it doesn't end the dialog; the action
            // after it does.
            QTest::keyClick(&dialog, Qt::Key_Escape);
            const std::string action = c.action;
            if (action == "ok") {
                PressOk();
            } else if (action == "cancel") {
                Click("cancelButton");
            } else {
                dialog.close();
            }
        });
        EXPECT_EQ(dialog.DoModal(), c.result) << c.action;
    }
}

} // namespace
