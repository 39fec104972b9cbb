/*
 * Shows messages and the folder browser as blocking Qt dialogs, converting text between the local
 * 8-bit encoding and QString on the way in and out.
 */
#include "qt_user_prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

QWidget* QtUserPrompts::Owner() const {
    // A dialog owned by the main window while another one is modal could open behind it, so the
    // modal one becomes the owner.
    QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr ? modal : m_parent;
}

void QtUserPrompts::ShowMessage(const std::string& text, const std::string& caption) {
    QMessageBox box(QMessageBox::Information, QString::fromLocal8Bit(caption),
                    QString::fromLocal8Bit(text), QMessageBox::Ok, Owner());
    box.exec();
}

std::optional<std::string> QtUserPrompts::ChooseFolder(const std::string& title) {
    return ChooseFolderAt(title, {});
}

std::optional<std::string> QtUserPrompts::ChooseFolderAt(const std::string& title,
                                                         const std::string& start) {
    const QString folder = QFileDialog::getExistingDirectory(Owner(), QString::fromLocal8Bit(title),
                                                             QString::fromLocal8Bit(start));
    // Qt returns an empty string when the user cancels.
    if (folder.isEmpty()) {
        return std::nullopt;
    }
    return folder.toLocal8Bit().toStdString();
}
