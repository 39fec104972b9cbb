#include "qt_user_prompts.h"

#include <QFileDialog>
#include <QMessageBox>

void QtUserPrompts::ShowMessage(const std::string& text, const std::string& caption) {
    QMessageBox box(QMessageBox::Information, QString::fromLocal8Bit(caption),
                    QString::fromLocal8Bit(text), QMessageBox::Ok, m_parent);
    box.exec();
}

std::optional<std::string> QtUserPrompts::ChooseFolder(const std::string& title) {
    const QString folder =
        QFileDialog::getExistingDirectory(m_parent, QString::fromLocal8Bit(title));
    if (folder.isEmpty()) {
        return std::nullopt;
    }
    return folder.toLocal8Bit().toStdString();
}
