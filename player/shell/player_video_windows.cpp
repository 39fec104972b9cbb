// CPlayerDlg: the two video windows, docked in the face or enlarged on their own.
#include "player_dlg.h"

#include "face_layout.h"
#include "player_icon.h"
#include "skin.h"
#include "ui_thread.h"
#include "video_dlg.h"

#include <QLabel>

namespace {

constexpr int kEndsEarlyNoticeMs = 5000;

// Enlarged windows, from the main window's top-left.
const QPoint kEnlargedOffset[2] = {QPoint(510, 0), QPoint(-135, 0)};
// Used for both windows; only their offsets differ.
const QSize kEnlargedSize(645, 515);

} // namespace

// The placeholders are children of this window and the notices children of their video window, so
// Qt deletes them with their parents. The other methods here use these pointers without a null
// check, so this must run before them.
void CPlayerDlg::CreateVideoWindows() {
    for (int index = 0; index < 2; ++index) {
        // The logo stands in the face for a video window while it is enlarged.
        QLabel* placeholder = new QLabel(this);
        placeholder->setGeometry(face_layout::kDockedVideoRect[index]);
        placeholder->setScaledContents(true);
        placeholder->setPixmap(CVideoDlg::Logo());
        m_placeholders[index] = placeholder;

        CVideoDlg* video = new CVideoDlg(index, this);
        video->setWindowIcon(PlayerIcon());
        video->Dock(this, face_layout::kDockedVideoRect[index].topLeft());
        // Queued, so ToggleVideoSize runs from the event loop after the window has finished the
        // event that sent the signal, and not while that event is still being handled in the
        // window it hides and moves.
        connect(video, &CVideoDlg::ToggleVideo, this, &CPlayerDlg::ToggleVideoSize,
                Qt::QueuedConnection);
        video->installEventFilter(this); // the player's keys work in it too
        m_videos[index] = video;

        // As a child of the video window, the notice goes along when that window is docked or
        // enlarged.
        QLabel* notice = new QLabel(video);
        notice->setObjectName(QStringLiteral("endsEarlyNotice"));
        notice->setWordWrap(true);
        notice->setAlignment(Qt::AlignCenter);
        notice->setStyleSheet(QStringLiteral(
            "background-color: rgba(0, 0, 0, 170); color: white; padding: 6px;"));
        notice->hide();
        m_endsEarlyNotices[index] = notice;
    }
    m_endsEarlyTimer.setSingleShot(true);
    m_endsEarlyTimer.setInterval(kEndsEarlyNoticeMs);
    connect(&m_endsEarlyTimer, &QTimer::timeout, this, [this] {
        for (QLabel* notice : m_endsEarlyNotices) {
            notice->hide();
        }
    });
}

void CPlayerDlg::RecordingEndsEarly(std::uint64_t, const std::string& notice) {
    // The text is copied into the posted call because the caller's string may be gone when the
    // call runs. The labels and the timer are touched only inside it, on the UI thread.
    PostToUiThread(this, [this, text = QString::fromStdString(notice)] {
        for (int index = 0; index < 2; ++index) {
            QLabel* label = m_endsEarlyNotices[index];
            label->setText(text);
            // The width is fixed first, so that adjustSize finds the height of the wrapped text.
            // The 20 pixels are the margin of 10 on either side: a window 645 wide gets a label of
            // 625.
            label->setFixedWidth(m_videos[index]->width() - 20);
            label->adjustSize();
            label->move(10, 10);
            label->show();
            label->raise();
        }
        // Starting a running timer begins its interval anew, so a second notice within the five
        // seconds is also shown for the full time.
        m_endsEarlyTimer.start();
    });
}

void CPlayerDlg::SetEnlargedRects() {
    const QPoint topLeft = frameGeometry().topLeft();
    for (int index = 0; index < 2; ++index) {
        // At scale 1 with the frame at (200, 100), window 0 goes to (710, 100) and window 1 to
        // (65, 100). The result holds for the frame's position at this call; after a move it has
        // to be computed again.
        const QPoint offset = kEnlargedOffset[index] * m_skin->Scale();
        m_videos[index]->SetEnlargedRect(QRect(topLeft + offset, kEnlargedSize));
    }
}

void CPlayerDlg::ToggleVideoSize(int index) {
    CVideoDlg* video = m_videos[index];
    // Hidden while it changes places and shown again at the end, once its new place is set.
    video->hide();
    if (video->IsEnlarged()) {
        m_placeholders[index]->hide();
        video->Dock(this, OnFace(face_layout::kDockedVideoRect[index]).topLeft());
    } else {
        m_placeholders[index]->show();
        video->Enlarge();
    }
    video->show();
}

void CPlayerDlg::DockVideoWindows() {
    for (int index = 0; index < 2; ++index) {
        if (m_videos[index]->IsEnlarged()) {
            m_videos[index]->Dock(this, OnFace(face_layout::kDockedVideoRect[index]).topLeft());
        }
    }
}

void CPlayerDlg::HideEnlargedVideoWindows() {
    // Docked windows are left alone, being part of the face.
    for (CVideoDlg* video : m_videos) {
        if (video->IsEnlarged()) {
            video->hide();
        }
    }
}
