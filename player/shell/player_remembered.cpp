// CPlayerDlg: what the player keeps between runs (play speed, volume, window position,
// the recent folders and the card's folder) and the menu of recent folders. UI thread.
#include "player_dlg.h"

#include "face_value_elements.h"
#include "skin.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include <strings.h>

void CPlayerDlg::LoadRememberedState() {
    m_statePath = UserRememberedStatePath();
    if (!m_statePath.empty()) {
        m_remembered = ::LoadRememberedState(m_statePath);
    }
    RestoreRememberedState();
}

void CPlayerDlg::RestoreRememberedState() {
    if (m_remembered.playSpeed) {
        SetSpeedControl(*m_remembered.playSpeed);
    }
    if (m_remembered.volume) {
        SetSoundControl(*m_remembered.volume);
    }
    if (m_remembered.windowPosition) {
        const QPoint position(m_remembered.windowPosition->x, m_remembered.windowPosition->y);
        // A position on a screen that is gone would hide the window.
        if (QGuiApplication::screenAt(position) != nullptr) {
            move(position);
        }
    }
}

void CPlayerDlg::SaveRememberedState() {
    if (m_statePath.empty()) {
        return;
    }
    m_remembered.volume = m_skin->Value(kSoundControl);
    m_remembered.playSpeed = m_skin->Value(kSpeedControl);
    const QPoint position = isFullScreen() ? m_normalPosition : pos();
    m_remembered.windowPosition = WindowPosition{position.x(), position.y()};
    ::SaveRememberedState(m_statePath, m_remembered); // a read-only home loses only this
}

void CPlayerDlg::RememberFolder(const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    const std::filesystem::path remembered = error ? folder : absolute.lexically_normal();
    m_remembered.AddRecentFolder(remembered.string());
    const std::string name = remembered.filename().string();
    if (strcasecmp(name.c_str(), "data") == 0 && remembered.has_parent_path()) {
        m_remembered.cardFolder = remembered.parent_path().string();
    }
}

void CPlayerDlg::AddRecentFoldersMenu(QMenu& menu) {
    QMenu* recent = menu.addMenu(QStringLiteral("Recent folders"));
    recent->setEnabled(!m_remembered.recentFolders.empty());
    for (const std::string& folder : m_remembered.recentFolders) {
        const QString text = QString::fromLocal8Bit(folder);
        recent->addAction(text, this, [this, folder] { PlayPaths({folder}); });
    }
}
