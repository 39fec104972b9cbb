// CPlayerDlg: the keys. The list of keys is player_keys.cpp; here is what each command
// does, for a key typed into the window or a video window and for the context menu's
// items that have a key, and the about box that lists the keys. UI thread.
#include "player_dlg.h"

#include "face_focus_ring.h"
#include "face_value_elements.h"
#include "player_icon.h"
#include "skin.h"

#include <QKeyEvent>
#include <QMessageBox>

void CPlayerDlg::keyPressEvent(QKeyEvent* event) {
    if (!HandleKey(event, false)) {
        QWidget::keyPressEvent(event);
    }
}

bool CPlayerDlg::HandleKey(QKeyEvent* event, bool fromVideoWindow) {
    const std::optional<KeyCommand> command = CommandForKey(event->key(), event->modifiers());
    if (!command) {
        return false;
    }
    // Escape closes the player only from the window itself: a video window keeps it.
    if (*command == KeyCommand::Escape && fromVideoWindow && !m_focusRing->HasFocus() &&
        !isFullScreen()) {
        return false;
    }
    RunCommand(*command);
    event->accept();
    return true;
}

void CPlayerDlg::RunCommand(KeyCommand command) {
    switch (command) {
    case KeyCommand::Open:
        OnSkinClick(QStringLiteral("BtnOpen"));
        break;
    case KeyCommand::PlayPause:
        OnSkinClick(m_state.state == PlayerState::Stopped ? QStringLiteral("BtnPlay")
                                                          : QStringLiteral("BtnPause"));
        break;
    case KeyCommand::Stop:
        OnSkinClick(QStringLiteral("BtnStop"));
        break;
    case KeyCommand::StepBackward:
        OnSkinClick(QStringLiteral("BtnBackFrame"));
        break;
    case KeyCommand::StepForward:
        OnSkinClick(QStringLiteral("BtnNextFrame"));
        break;
    case KeyCommand::PlayBackward:
        OnSkinClick(QStringLiteral("BtnBackPlay"));
        break;
    case KeyCommand::PlayForward:
        OnSkinClick(QStringLiteral("BtnPlay"));
        break;
    case KeyCommand::Faster:
        SetSpeedControl(m_skin->Value(kSpeedControl) + 1);
        break;
    case KeyCommand::Slower:
        SetSpeedControl(m_skin->Value(kSpeedControl) - 1);
        break;
    case KeyCommand::FirstRecording:
        PlayListEnd(false);
        break;
    case KeyCommand::LastRecording:
        PlayListEnd(true);
        break;
    case KeyCommand::NextEvent:
        JumpToEvent(true);
        break;
    case KeyCommand::PreviousEvent:
        JumpToEvent(false);
        break;
    case KeyCommand::FullScreen:
        ToggleFullScreen();
        break;
    case KeyCommand::Escape:
        // Innermost first: the keyboard focus on the face, then full screen.
        if (m_focusRing->HasFocus()) {
            m_focusRing->Drop();
        } else if (isFullScreen()) {
            ToggleFullScreen();
        } else {
            close();
        }
        break;
    case KeyCommand::Quit:
        close();
        break;
    case KeyCommand::About:
        ShowAbout();
        break;
    case KeyCommand::Mute:
        ToggleMute();
        break;
    case KeyCommand::Snapshot:
        SaveSnapshots();
        break;
    case KeyCommand::IncidentReport:
        WriteReportCommand();
        break;
    case KeyCommand::ShareClip:
        ShareClip();
        break;
    }
}

void CPlayerDlg::ShowAbout() {
    QMessageBox about(QMessageBox::NoIcon, QStringLiteral("About Player"),
                      QStringLiteral("player version 1.65"), QMessageBox::Ok, this);
    about.setInformativeText(QStringLiteral("Keys:\n") + KeyListText());
    about.setIconPixmap(PlayerIcon().pixmap(32, 32));
    about.exec();
}
