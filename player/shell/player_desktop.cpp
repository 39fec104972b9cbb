// CPlayerDlg: what a desktop player offers beyond the face: keys, drag and drop, full
// screen, the remembered state, the recent folders and the play speed's rate.
#include "player_dlg.h"

#include "compass_ctrl.h"
#include "dropped_paths.h"
#include "face_focus_ring.h"
#include "face_layout.h"
#include "face_value_elements.h"
#include "gsensor_graph.h"
#include "play_speed_text.h"
#include "player_accessibility.h"
#include "player_keys.h"
#include "seek_slider.h"
#include "skin.h"
#include "speedometer_ctrl.h"
#include "video_dlg.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QToolTip>

#include <algorithm>
#include <strings.h>

namespace {

using face_layout::kSpeakerIcon;
constexpr int kMinSpeed = RememberedState::kMinSpeed;
constexpr int kMaxSpeed = RememberedState::kMaxSpeed;
// The volume ToggleMute falls back on when the sound is at 0 and no earlier volume is known.
constexpr int kUnmutedVolume = 50;

} // namespace

void CPlayerDlg::SetUpDesktop() {
    InstallPlayerAccessibility();
    setAcceptDrops(true);
    for (CVideoDlg* video : m_videos) {
        // Keys typed while a video window has the focus reach eventFilter this way and work as
        // they do in the main window.
        video->installEventFilter(this);
    }
    m_skin->installEventFilter(this);

    m_speedRate = new QLabel(this);
    m_speedRate->setObjectName(QStringLiteral("speedRate"));
    m_speedRate->setGeometry(face_layout::kSpeedRateRect);
    m_speedRate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // ValueChanged reports only later changes, so the label gets its first text here.
    ShowSpeedRate(m_skin->Value(kSpeedControl));
    connect(m_skin, &CSkin::ValueChanged, this, [this](const QString& name, int value) {
        if (name.compare(kSpeedControl, Qt::CaseInsensitive) == 0) {
            ShowSpeedRate(value);
        }
    });

    m_speedometer->setAccessibleName(QStringLiteral("Speed"));
    m_compass->setAccessibleName(QStringLiteral("Heading and position"));
    m_graph->setAccessibleName(QStringLiteral("G-sensor"));
    m_slider->setAccessibleName(QStringLiteral("Playing position"));
    m_skin->setAccessibleName(QStringLiteral("Player controls"));

    m_statePath = UserRememberedStatePath();
    if (!m_statePath.empty()) {
        // Must come before RestoreRememberedState, which reads only m_remembered and never the
        // file.
        m_remembered = LoadRememberedState(m_statePath);
    }
    RestoreRememberedState();
}

// Each value is optional, and a missing one leaves the control or window as it is. Speed and
// volume go through the same setters as the keys, so a stored value out of range is clamped before
// it is applied.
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
    // In full screen pos() is the place of the full-screen window, so the position
    // ToggleFullScreen noted beforehand is saved instead.
    const QPoint position = isFullScreen() ? m_normalPosition : pos();
    m_remembered.windowPosition = WindowPosition{position.x(), position.y()};
    ::SaveRememberedState(m_statePath, m_remembered); // a read-only home loses only this
}

void CPlayerDlg::RememberFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // The overload with an error code does not throw; on failure the folder is remembered as it
    // was given.
    const std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    // Normalising works on the text alone: "/card/x/../data" becomes "/card/data", so one folder
    // reached by two spellings is remembered under one name.
    const std::filesystem::path remembered = error ? folder : absolute.lexically_normal();
    m_remembered.AddRecentFolder(remembered.string());
    const std::string name = remembered.filename().string();
    // A folder called "data" in any letter case marks its parent as the card: playing
    // "/media/card/DATA" sets cardFolder to "/media/card". Other folders leave the last card
    // folder unchanged.
    if (strcasecmp(name.c_str(), "data") == 0 && remembered.has_parent_path()) {
        m_remembered.cardFolder = remembered.parent_path().string();
    }
}

void CPlayerDlg::AddRecentFoldersMenu(QMenu& menu) {
    QMenu* recent = menu.addMenu(QStringLiteral("Recent folders"));
    // With nothing remembered the submenu stays visible but greyed out.
    recent->setEnabled(!m_remembered.recentFolders.empty());
    for (const std::string& folder : m_remembered.recentFolders) {
        const QString text = QString::fromLocal8Bit(folder);
        // The lambda holds its own copy of the folder, since it runs after the loop has ended and
        // the list may have changed by then.
        recent->addAction(text, this, [this, folder] { PlayPaths({folder}); });
    }
}

void CPlayerDlg::ShowSpeedRate(int value) {
    m_speedRate->setText(QString::fromStdString(PlaySpeedText(value)));
}

void CPlayerDlg::SetSpeedControl(int value) {
    // The Faster and Slower keys pass the current value plus or minus 1 without checking, so this
    // clamp is what stops them at either end.
    value = std::clamp(value, kMinSpeed, kMaxSpeed);
    m_skin->SetValue(kSpeedControl, value);
    OnSkinValue(kSpeedControl, value);
    m_state.speedFactor = value; // also when the face's shared last value hid the change
    ShowSpeedRate(value);
}

void CPlayerDlg::SetSoundControl(int value) {
    value = std::clamp(value, 0, RememberedState::kMaxVolume);
    m_skin->SetValue(kSoundControl, value);
    OnSkinValue(kSoundControl, value);
    // The control counts in hundredths and SetVolume takes a fraction: 50 on the face becomes 0.5.
    SetVolume(value * 0.01);
}

// The face's control is the only record of being muted: 0 means muted. From 70, the first call
// notes 70 and sets 0, and the second sets 70 again. If the user dragged the control to 0 without
// ever muting, the call sets kUnmutedVolume.
void CPlayerDlg::ToggleMute() {
    const int volume = m_skin->Value(kSoundControl);
    if (volume > 0) {
        m_volumeBeforeMute = volume;
        SetSoundControl(0);
    } else {
        SetSoundControl(m_volumeBeforeMute > 0 ? m_volumeBeforeMute : kUnmutedVolume);
    }
}

void CPlayerDlg::PlayListEnd(bool last) {
    {
        // The lock is held only for the check and taken again for the index, so the stop in
        // between does not run with the playlist locked. An empty list returns here, before a
        // running playback is disturbed.
        std::lock_guard lock(m_playlist.mutex);
        if (m_playlist.cursor.fileCount <= 0) {
            return;
        }
        // The playlist reads the index when it starts, so a running playback ends first.
    }
    if (m_state.running == 1) {
        StopForRestart();
    }
    {
        std::lock_guard lock(m_playlist.mutex);
        // Indexes start at 0, so the last of 12 recordings is 11. Written after the stop and
        // before StartPlayback, which picks it up.
        m_playlist.cursor.currentIndex = last ? m_playlist.cursor.fileCount - 1 : 0;
    }
    StartPlayback();
}

void CPlayerDlg::ToggleFullScreen() {
    if (isFullScreen()) {
        showNormal();
        move(m_normalPosition);
    } else {
        // Taken before showFullScreen, because pos() no longer tells the old place afterwards.
        // SaveRememberedState relies on it too.
        m_normalPosition = pos();
        showFullScreen();
    }
}

bool CPlayerDlg::HandleKey(QKeyEvent* event, bool fromVideoWindow) {
    // A key that is not the player's gives no command; returning false leaves the event to whoever
    // would handle it otherwise.
    const std::optional<KeyCommand> command = CommandForKey(event->key(), event->modifiers());
    if (!command) {
        return false;
    }
    switch (*command) {
    case KeyCommand::Open:
        // Commands that have a button on the face are sent as a click on it, so key and mouse take
        // the same path through OnSkinClick.
        OnSkinClick(QStringLiteral("BtnOpen"));
        break;
    case KeyCommand::PlayPause:
        // Only Stopped starts playback; in every other state, paused included, the key acts as the
        // pause button.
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
        } else if (fromVideoWindow) {
            // Leaves before the accept below, so the filter reports the key as not taken and the
            // video window receives it.
            return false; // a video window keeps Escape to itself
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
    // An accepted key is not passed on to the parent widget, which keeps one press from running
    // twice.
    event->accept();
    return true;
}

// Serves two sources: key presses in the video windows, and mouse and tooltip events of the face.
// Returning true ends the event here; everything not taken goes on to its usual receiver.
bool CPlayerDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched != m_skin) {
        return HandleKey(static_cast<QKeyEvent*>(event), true);
    }
    if (watched != m_skin) {
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        // Events come in the face widget's coordinates while element rectangles are in face
        // coordinates, so each point is converted before it is compared.
        const QPoint point = m_skin->ToFace(static_cast<QMouseEvent*>(event)->position());
        // A double-click on a button or control stays with that element, so clicking a button
        // quickly does not switch to full screen.
        if (!IsOnFaceElement(point)) {
            ToggleFullScreen();
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            kSpeakerIcon.contains(m_skin->ToFace(mouse->position()))) {
            ToggleMute();
            return true;
        }
    } else if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QPoint point = m_skin->ToFace(help->pos());
        // Tested before the general loop, so the speed control's tip includes the current rate and
        // not just its title and keys.
        const QRect speed = m_skin->ElementRect(kSpeedControl);
        if (speed.contains(point)) {
            // Qt hides the tip once the pointer leaves the given rectangle, which it expects in
            // the widget's coordinates; hence ToWidget.
            QToolTip::showText(help->globalPos(),
                               QStringLiteral("Playback speed: ") + m_speedRate->text() +
                                   QStringLiteral(" (") + FaceElementKeys(kSpeedControl) +
                                   QLatin1Char(')'),
                               m_skin, m_skin->ToWidget(speed));
            return true;
        }
        if (kSpeakerIcon.contains(point)) {
            QToolTip::showText(help->globalPos(), QStringLiteral("Sound off or on (M)"), m_skin,
                               m_skin->ToWidget(kSpeakerIcon));
            return true;
        }
        // A button that a key also works says which key.
        for (const QString& name : m_skin->ElementNames()) {
            const QRect rect = m_skin->ElementRect(name);
            const QString keys = FaceElementKeys(name);
            // An element without a key or without a title gets no tip here, and the loop goes on
            // to the next one.
            if (rect.contains(point) && !keys.isEmpty() && !m_skin->ElementTitle(name).isEmpty()) {
                QToolTip::showText(help->globalPos(),
                                   m_skin->ElementTitle(name) + QStringLiteral(" (") + keys +
                                       QLatin1Char(')'),
                                   m_skin, m_skin->ToWidget(rect));
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool CPlayerDlg::IsOnFaceElement(const QPoint& point) const {
    const QStringList names = m_skin->ElementNames();
    return std::any_of(names.begin(), names.end(), [&](const QString& name) {
        return m_skin->ElementRect(name).contains(point);
    });
}

void CPlayerDlg::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers a drop only where the drag was accepted on entry, so a drag without usable paths
    // is refused already here.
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
