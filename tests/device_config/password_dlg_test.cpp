// The password prompt driven offscreen: accepted, refused with the message, cancelled.
#include "offscreen_app.h"
#include "password_dlg.h"
#include "recording_prompts.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// sendEvent delivers each event before it returns, so a caller can check the dialog's reaction on
// the next line. It does not take ownership, which is why both events can live on the stack. The
// events carry no text, so this suits keys that trigger an action, not typing.
void PressKey(QWidget* widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// Compared whole, so the tests pin both the text and the caption of the refusal.
const RecordingPrompts::Message kInvalid{"Invalid password. Please try again.", "Error"};

class PasswordDlgTest : public ::testing::Test {
protected:
    // Runs the prompt for "secret" and lets the user act once it is open.
    int Run(const std::function<void(CPasswordDlg&)>& user) {
        CPasswordDlg dialog("secret", prompts);
        // The zero timer must be queued before Ask(), which does not return until the prompt
        // closes; it fires once the prompt's event loop runs. The user callback has to close the
        // dialog, or Ask() would keep waiting. The captured references stay valid because Run() is
        // still inside Ask() when the timer fires.
        QTimer::singleShot(0, &dialog, [&] {
            EXPECT_TRUE(dialog.isVisible());
            user(dialog);
        });
        return dialog.Ask();
    }

    // Initialised before any test body runs, because Qt needs the application object before the
    // first widget is built.
    QApplication& app = OffscreenApp();
    RecordingPrompts prompts;
};

TEST_F(PasswordDlgTest, ShowsTitleMaskedTenCharacterBoxAndButtons) {
    CPasswordDlg dialog("secret", prompts);
    EXPECT_EQ(dialog.windowTitle(), "Password");
    EXPECT_EQ(dialog.PasswordBox()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.PasswordBox()->maxLength(), 10);
    EXPECT_EQ(dialog.OkButton()->text(), "OK");
    EXPECT_EQ(dialog.CancelButton()->text(), "Cancel");
    EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(230, 230, 230));

    // Asked for a recording of the list, the prompt names it.
    CPasswordDlg forRecording("secret", prompts, nullptr, "REC00000021.asd");
    EXPECT_EQ(forRecording.windowTitle(), "Password - REC00000021.asd");
}

TEST_F(PasswordDlgTest, CorrectPasswordWithOkIsAccepted) {
    EXPECT_EQ(Run([](CPasswordDlg& d) {
                  d.PasswordBox()->setText("secret");
                  d.OkButton()->click();
              }),
              0);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(PasswordDlgTest, EnterInTheBoxActsAsOkOnce) {
    // The first Enter must leave the prompt open with one message, and the second must close it
    // with 0. Counting the messages inside the callback would catch Enter being handled by both
    // the box and the default button.
    EXPECT_EQ(Run([&](CPasswordDlg& d) {
                  d.PasswordBox()->setText("wrong");
                  PressKey(d.PasswordBox(), Qt::Key_Return);
                  EXPECT_EQ(prompts.messages.size(), 1u) << "one check per Enter";
                  EXPECT_TRUE(d.isVisible());
                  d.PasswordBox()->setText("secret");
                  PressKey(d.PasswordBox(), Qt::Key_Return);
              }),
              0);
    EXPECT_EQ(prompts.messages, std::vector<RecordingPrompts::Message>{kInvalid});
}

TEST_F(PasswordDlgTest, WrongPasswordsAreRefusedAndTheBoxEmptied) {
    // Covers wrong case, no input, an extra trailing space and a missing last letter. "secret " is
    // seven characters, so the box's limit of ten does not trim the space away.
    for (const char* typed : {"SECRET", "Secret", "", "secret ", "secre"}) {
        // The fixture's prompts outlive each Run(), so the previous word's refusal must be dropped
        // first.
        prompts.messages.clear();
        EXPECT_EQ(Run([&](CPasswordDlg& d) {
                      d.PasswordBox()->setText(typed);
                      d.OkButton()->click();
                      EXPECT_TRUE(d.isVisible()) << typed;
                      EXPECT_EQ(d.PasswordBox()->text(), "") << typed;
                      // A refusal keeps the prompt open, so Cancel is needed to end it; the -1
                      // comes from this click.
                      d.CancelButton()->click();
                  }),
                  -1);
        EXPECT_EQ(prompts.messages, std::vector<RecordingPrompts::Message>{kInvalid}) << typed;
    }
}

TEST_F(PasswordDlgTest, EscapeCancelAndRejectRefuse) {
    // The key goes to the box, so this also shows that Escape passes from the line edit up to the
    // dialog.
    EXPECT_EQ(Run([](CPasswordDlg& d) { PressKey(d.PasswordBox(), Qt::Key_Escape); }), -1);
    EXPECT_EQ(Run([](CPasswordDlg& d) { d.CancelButton()->click(); }), -1);
    // The main window closing while the prompt is open.
    EXPECT_EQ(Run([](CPasswordDlg& d) { d.reject(); }), -1);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(PasswordDlgTest, AtMostTenCharactersAreTyped) {
    CPasswordDlg dialog("0123456789", prompts);
    // Each character is sent as the text of a key press, with key code 0, so it takes the typing
    // path and not setText(). Twelve are sent; the A and B that come after the tenth must be
    // dropped.
    for (char c : std::string("0123456789AB")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(c)));
        QApplication::sendEvent(dialog.PasswordBox(), &press);
    }
    EXPECT_EQ(dialog.PasswordBox()->text(), "0123456789");
}

// The recording holds the password in single Latin-1 bytes, as the settings dialog writes
// it: accented letters typed at the prompt match those bytes, and a character without a
// single byte is not taken, so ten characters are ten bytes.
TEST_F(PasswordDlgTest, AccentedPasswordsMatchTheRecordingsSingleBytes) {
    // The bytes C9 and E9 are the two accented letters in Latin-1. Each hex escape ends at the
    // next character because neither "t" nor a space is a hex digit.
    CPasswordDlg dialog("\xC9t\xE9 2024", prompts);
    QTimer::singleShot(0, &dialog, [&] {
        // Nine characters are typed, but the euro sign (U+20AC) has no Latin-1 byte, so eight
        // remain in the box.
        for (const QChar c : QStringLiteral("\u00C9\u20ACt\u00E9 2024")) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(dialog.PasswordBox(), &press);
        }
        EXPECT_EQ(dialog.PasswordBox()->text(), QStringLiteral("\u00C9t\u00E9 2024"));
        dialog.OkButton()->click();
    });
    EXPECT_EQ(dialog.Ask(), 0);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(PasswordDlgTest, AskPasswordRunsThePromptWithoutParent) {
    // AskPassword() builds its own dialog, so the callback finds it as the active modal widget
    // once the prompt is running.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CPasswordDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->parentWidget(), nullptr);
        dialog->PasswordBox()->setText("secret");
        dialog->OkButton()->click();
    });
    EXPECT_EQ(AskPassword("secret", prompts), 0);
}

} // namespace
