// The password prompt shown before a protected recording plays: the user types the
// recording's password, or cancels. UI thread only.
//
// The main window answers UM_ASK_PASSWORD with AskPassword. A window that must cancel an
// open prompt (closing while it is shown) keeps the CPasswordDlg and calls reject() on it;
// Ask then returns -1.
#pragma once

#include "caption_label.h"
#include "user_prompts.h"

#include <QDialog>
#include <string>

class QLineEdit;
class QPushButton;

class CPasswordDlg : public QDialog {
    Q_OBJECT

public:
    // prompts shows the "Invalid password" message; it must outlive the dialog. A
    // recording's file name, when given, is named in the title: the user knows which
    // recording of the list asks.
    CPasswordDlg(std::string expected, UserPrompts& prompts, QWidget* parent = nullptr,
                 const std::string& recording = {});

    // Runs the prompt modally: 0 when the expected password was typed, -1 when cancelled.
    int Ask();

    QLineEdit* PasswordBox() const { return m_passwordBox; }
    QPushButton* OkButton() const { return m_okButton; }
    QPushButton* CancelButton() const { return m_cancelButton; }

private:
    void OnOk();

    std::string m_expected;
    UserPrompts& m_prompts;
    CCaptionLabel* m_caption;
    QLineEdit* m_passwordBox;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
};

// The answer to UM_ASK_PASSWORD: runs the prompt without a parent; 0 accepted, -1 refused.
int AskPassword(const std::string& expected, UserPrompts& prompts);
