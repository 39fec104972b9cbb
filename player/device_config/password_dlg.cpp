#include "password_dlg.h"

#include "dialog_background.h"
#include "dialog_units.h"
#include "settings_limits.h"
#include "single_byte_text.h"

#include <QLineEdit>
#include <QPushButton>

CPasswordDlg::CPasswordDlg(std::string expected, UserPrompts& prompts, QWidget* parent,
                           const std::string& recording)
    : QDialog(parent), m_expected(std::move(expected)), m_prompts(prompts),
      m_caption(new CCaptionLabel(this)), m_passwordBox(new QLineEdit(this)),
      m_okButton(new QPushButton("OK", this)), m_cancelButton(new QPushButton("Cancel", this)) {
    setWindowTitle(recording.empty() ? QStringLiteral("Password")
                                     : QStringLiteral("Password - ") +
                                           QString::fromLocal8Bit(recording.c_str()));
    setFixedSize(DialogUnits(0, 0, 144, 65).size());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kDialogBackground);
    setPalette(palette);
    setAutoFillBackground(true);

    QFont font("DejaVu Sans");
    font.setPixelSize(11);
    setFont(font);

    m_caption->setGeometry(DialogUnits(7, 5, 130, 12));
    m_caption->SetCaption(QColor(132, 170, 214), kDialogBackground, Qt::white, "Input Password");

    m_passwordBox->setGeometry(DialogUnits(21, 22, 108, 12));
    m_passwordBox->setEchoMode(QLineEdit::Password);
    // The recording holds the password in single bytes: the box takes only those
    // characters, and its limit in characters is the file's limit in bytes.
    m_passwordBox->setValidator(SingleByteTextValidator(m_passwordBox));
    m_passwordBox->setMaxLength(static_cast<int>(kMaxPasswordLength));

    m_okButton->setGeometry(DialogUnits(16, 42, 50, 14));
    m_cancelButton->setGeometry(DialogUnits(73, 42, 50, 14));
    // Enter in the box presses the default button; OK is wired to that one path only, so
    // a correct entry is checked once.
    m_okButton->setDefault(true);
    m_cancelButton->setAutoDefault(false);
    connect(m_okButton, &QPushButton::clicked, this, &CPasswordDlg::OnOk);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    m_passwordBox->setFocus();
}

int CPasswordDlg::Ask() {
    return exec() == QDialog::Accepted ? 0 : -1;
}

void CPasswordDlg::OnOk() {
    if (ToSingleByteText(m_passwordBox->text()) == m_expected) {
        accept();
        return;
    }
    m_prompts.ShowMessage("Invalid password. Please try again.", "Error");
    m_passwordBox->clear();
    m_passwordBox->setFocus();
}

int AskPassword(const std::string& expected, UserPrompts& prompts) {
    CPasswordDlg dialog(expected, prompts);
    return dialog.Ask();
}
