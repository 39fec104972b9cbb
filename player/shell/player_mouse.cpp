// CPlayerDlg: what the user does with the mouse on the window: the face's clicks and
// values, its double-click and speaker, the slider's release, the context menu, drag and
// drop. Keys typed into the video windows come through here to the keys' handler. UI thread.
#include "player_dlg.h"

#include "dropped_paths.h"
#include "skin.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>

void CPlayerDlg::OnSkinClick(const QString& element) {
    m_commands.OnSkinClick(element.toLatin1().constData());
}

void CPlayerDlg::OnSkinValue(const QString& element, int value) {
    m_commands.OnSkinValue(element.toLatin1().constData(), value);
}

void CPlayerDlg::OnSeekReleased(int position) {
    m_commands.OnSeekReleased(position);
}

bool CPlayerDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_skin) {
        if (FaceMouseEvent(event)) {
            return true;
        }
    } else if (event->type() == QEvent::KeyPress) {
        return HandleKey(static_cast<QKeyEvent*>(event), true);
    }
    return QWidget::eventFilter(watched, event);
}

bool CPlayerDlg::FaceMouseEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonDblClick: {
        // Off the buttons and controls, a double-click toggles full screen.
        const QPoint point = m_skin->ToFace(static_cast<QMouseEvent*>(event)->position());
        const QStringList names = m_skin->ElementNames();
        if (std::any_of(names.begin(), names.end(),
                        [&](const QString& name) { return m_skin->ElementRect(name).contains(point); })) {
            return false;
        }
        ToggleFullScreen();
        return true;
    }
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton ||
            !face_layout::kSpeakerIcon.contains(m_skin->ToFace(mouse->position()))) {
            return false;
        }
        ToggleMute();
        return true;
    }
    case QEvent::ToolTip:
        return ShowFaceToolTip(*static_cast<QHelpEvent*>(event));
    default:
        return false;
    }
}

void CPlayerDlg::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    // An item that a key also runs names the key and runs what the key does.
    const auto addCommand = [&](const QString& text, KeyCommand command) {
        menu.addAction(text + QLatin1Char('\t') + KeyText(command), this,
                       [this, command] { RunCommand(command); });
    };
    addCommand(QStringLiteral("Save snapshot"), KeyCommand::Snapshot);
    addCommand(QStringLiteral("Share clip..."), KeyCommand::ShareClip);
    addCommand(QStringLiteral("Next event"), KeyCommand::NextEvent);
    addCommand(QStringLiteral("Previous event"), KeyCommand::PreviousEvent);
    addCommand(QStringLiteral("Incident report..."), KeyCommand::IncidentReport);
    menu.addAction(QStringLiteral("Evidence bundle..."), this, &CPlayerDlg::EvidenceBundleCommand);
    AddRecentFoldersMenu(menu);
    menu.addSeparator();
    menu.addAction(QStringLiteral("About Player (&A)..."), this, &CPlayerDlg::ShowAbout);
    menu.exec(event->globalPos());
}

void CPlayerDlg::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedPaths(event->mimeData()).empty()) {
        event->acceptProposedAction();
    }
}

void CPlayerDlg::dropEvent(QDropEvent* event) {
    const std::vector<std::filesystem::path> paths = DroppedPaths(event->mimeData());
    if (paths.empty()) {
        return;
    }
    event->acceptProposedAction();
    PlayPaths(paths);
}
