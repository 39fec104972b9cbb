// CPlayerDlg: the two video windows, docked in the face or enlarged on their own.
#include "player_dlg.h"

#include "player_icon.h"
#include "video_dlg.h"

#include <QLabel>

namespace {

// Docked positions of the video windows (index 0 rear, 1 front).
const QPoint kDockedPosition[2] = {QPoint(516, 62), QPoint(11, 62)};
// Enlarged windows, from the main window's top-left.
const QPoint kEnlargedOffset[2] = {QPoint(510, 0), QPoint(-135, 0)};
const QSize kEnlargedSize(645, 515);

} // namespace

void CPlayerDlg::CreateVideoWindows() {
    for (int index = 0; index < 2; ++index) {
        // The logo stands in the face for a video window while it is enlarged.
        QLabel* placeholder = new QLabel(this);
        placeholder->setGeometry(QRect(kDockedPosition[index], CVideoDlg::kDockedSize));
        placeholder->setScaledContents(true);
        placeholder->setPixmap(CVideoDlg::Logo());
        m_placeholders[index] = placeholder;

        CVideoDlg* video = new CVideoDlg(index, this);
        video->setWindowIcon(PlayerIcon());
        video->Dock(this, kDockedPosition[index]);
        connect(video, &CVideoDlg::ToggleVideo, this, &CPlayerDlg::ToggleVideoSize,
                Qt::QueuedConnection);
        m_videos[index] = video;
    }
}

void CPlayerDlg::SetEnlargedRects() {
    const QPoint topLeft = frameGeometry().topLeft();
    for (int index = 0; index < 2; ++index) {
        m_videos[index]->SetEnlargedRect(QRect(topLeft + kEnlargedOffset[index], kEnlargedSize));
    }
}

void CPlayerDlg::ToggleVideoSize(int index) {
    CVideoDlg* video = m_videos[index];
    video->hide();
    if (video->IsEnlarged()) {
        m_placeholders[index]->hide();
        video->Dock(this, kDockedPosition[index] + m_contentOffset);
    } else {
        m_placeholders[index]->show();
        video->Enlarge();
    }
    video->show();
}

void CPlayerDlg::DockVideoWindows() {
    for (int index = 0; index < 2; ++index) {
        if (m_videos[index]->IsEnlarged()) {
            m_videos[index]->Dock(this, kDockedPosition[index] + m_contentOffset);
        }
    }
}

void CPlayerDlg::HideEnlargedVideoWindows() {
    for (CVideoDlg* video : m_videos) {
        if (video->IsEnlarged()) {
            video->hide();
        }
    }
}
