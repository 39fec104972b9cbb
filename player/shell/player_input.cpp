// CPlayerDlg: what the user does on the window: the face's clicks and values, the
// slider's release, keys and the context menu. UI thread.
#include "player_dlg.h"

#include "player_icon.h"
#include "player_keys.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>

// The keys in RunCommand come here with the same button names, so a key and a click take one path.
// The Latin-1 bytes live only until the call returns.
void CPlayerDlg::OnSkinClick(const QString& element) {
    m_commands.OnSkinClick(element.toLatin1().constData());
}

// SetSpeedControl and SetSoundControl also call this, after setting the skin's own value.
void CPlayerDlg::OnSkinValue(const QString& element, int value) {
    m_commands.OnSkinValue(element.toLatin1().constData(), value);
}

// Passes the slider's position on unchanged, while the event jumps send one less: 119 to show the
// frame at 120.
void CPlayerDlg::OnSeekReleased(int position) {
    m_commands.OnSeekReleased(position);
}

// False means the key was typed into this window, so Escape is handled here and may close the
// player.
void CPlayerDlg::keyPressEvent(QKeyEvent* event) {
    if (!HandleKey(event, false)) {
        QWidget::keyPressEvent(event);
    }
}

void CPlayerDlg::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    // Text after the tab is only shown as the key; HandleKey does the work.
    menu.addAction(QStringLiteral("Save snapshot\tCtrl+S"), this, &CPlayerDlg::SaveSnapshots);
    menu.addAction(QStringLiteral("Share clip...\tCtrl+E"), this, &CPlayerDlg::ShareClip);
    menu.addAction(QStringLiteral("Next event\t]"), this, [this] { JumpToEvent(true); });
    menu.addAction(QStringLiteral("Previous event\t["), this, [this] { JumpToEvent(false); });
    menu.addAction(QStringLiteral("Incident report...\tCtrl+R"), this, &CPlayerDlg::WriteReportCommand);
    menu.addAction(QStringLiteral("Evidence bundle..."), this, &CPlayerDlg::EvidenceBundleCommand);
    AddRecentFoldersMenu(menu);
    menu.addSeparator();
    menu.addAction(QStringLiteral("About Player (&A)..."), this, &CPlayerDlg::ShowAbout);
    // Blocks until the menu closes, so the local menu outlives its actions.
    menu.exec(event->globalPos());
}

void CPlayerDlg::ShowAbout() {
    QMessageBox about(QMessageBox::NoIcon, QStringLiteral("About Player"),
                      QStringLiteral("player version 1.65"), QMessageBox::Ok, this);
    about.setInformativeText(QStringLiteral("Keys:\n") + KeyListText());
    about.setIconPixmap(PlayerIcon().pixmap(32, 32));
    about.exec();
}
