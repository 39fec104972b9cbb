// CPlayerDlg: the face on the screen. On a screen smaller than the face everything on it
// is drawn at one smaller scale; in full screen the face sits in the middle. Tab moves the
// keyboard focus across the face and the displays. UI thread.
#include "player_dlg.h"

#include "display_widget.h"
#include "enlarged_placement.h"
#include "face_focus_ring.h"
#include "skin.h"
#include "video_dlg.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

// The play speed's rate is written this high on a face at its own size.
constexpr int kSpeedRatePixels = 9;
constexpr int kSmallestTextPixels = 6;

} // namespace

QRect CPlayerDlg::ScreenArea() const {
    QScreen* target = QGuiApplication::screenAt(geometry().center());
    if (target == nullptr) {
        target = screen();
    }
    return target != nullptr ? target->availableGeometry() : QRect();
}

void CPlayerDlg::FitToArea(const QRect& available) {
    const double factor = face_scale::FitFactor(m_skin->FaceSize(), available.size());
    if (factor != m_skin->Scale()) {
        m_skin->SetScale(factor);
        for (const FaceDisplay& display : m_displays) {
            if (auto* drawn = qobject_cast<CDisplayWidget*>(display.widget)) {
                drawn->SetScale(factor);
            }
        }
        for (CVideoDlg* video : m_videos) {
            video->SetDockedScale(factor);
        }
    }
    const int textPixels =
        std::max(kSmallestTextPixels, static_cast<int>(std::lround(kSpeedRatePixels * factor)));
    m_speedRate->setStyleSheet(
        QStringLiteral("color: rgb(150, 160, 175); font: bold %1px;").arg(textPixels));
    if (!isFullScreen()) {
        resize(m_skin->size());
        // A window left partly off this screen (a remembered place) comes back onto it.
        if (!available.isEmpty() && !available.contains(frameGeometry())) {
            move(PlaceOnScreen(frameGeometry(), available).topLeft());
        }
    }
    LayOutFace();
}

QRect CPlayerDlg::OnFace(const QRect& faceRect) const {
    return m_skin->ToWidget(faceRect).translated(m_contentOffset);
}

void CPlayerDlg::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOutFace();
}

void CPlayerDlg::LayOutFace() {
    // In full screen the face keeps its size and sits in the middle.
    const QSize face = m_skin->size();
    m_contentOffset = QPoint(std::max(0, (width() - face.width()) / 2),
                             std::max(0, (height() - face.height()) / 2));
    m_skin->move(m_contentOffset);
    // A display of a fixed size (drawn at the face's scale) keeps it: only its place moves.
    for (const FaceDisplay& display : m_displays) {
        display.widget->setGeometry(OnFace(display.place.rect));
    }
    for (int index = 0; index < 2; ++index) {
        const QRect docked = OnFace(face_layout::kDockedVideoRect[index]);
        m_placeholders[index]->setGeometry(docked);
        if (!m_videos[index]->IsEnlarged()) {
            m_videos[index]->move(docked.topLeft());
        }
    }
    m_focusRing->UpdateFrame();
}

void CPlayerDlg::SetUpFocusRing() {
    m_focusRing = new FaceFocusRing(this, m_skin);
    for (const FaceDisplay& display : m_displays) {
        if (display.place.accessibleName != nullptr) {
            m_focusRing->AddWidget(display.widget, display.place.rect);
        }
    }
}

bool CPlayerDlg::focusNextPrevChild(bool next) {
    m_focusRing->Step(next);
    return true;
}

void CPlayerDlg::ToggleFullScreen() {
    if (isFullScreen()) {
        showNormal();
        move(m_normalPosition);
    } else {
        m_normalPosition = pos();
        showFullScreen();
    }
}
