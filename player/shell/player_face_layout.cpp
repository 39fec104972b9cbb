// CPlayerDlg: the face on the screen. On a screen smaller than the face everything on it
// is drawn at one smaller scale; in full screen the face sits in the middle. Tab moves the
// keyboard focus across the face. UI thread.
#include "player_dlg.h"

#include "compass_ctrl.h"
#include "enlarged_placement.h"
#include "face_focus_ring.h"
#include "face_layout.h"
#include "gsensor_graph.h"
#include "seek_slider.h"
#include "skin.h"
#include "speedometer_ctrl.h"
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
        for (CDisplayWidget* display :
             std::initializer_list<CDisplayWidget*>{m_speedometer, m_compass, m_graph}) {
            display->SetScale(factor);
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
    m_speedometer->move(OnFace(face_layout::kSpeedometerRect).topLeft());
    m_compass->move(OnFace(face_layout::kCompassRect).topLeft());
    m_graph->move(OnFace(face_layout::kGraphRect).topLeft());
    m_slider->setGeometry(OnFace(face_layout::kSliderRect));
    m_speedRate->setGeometry(OnFace(face_layout::kSpeedRateRect));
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
    m_focusRing->AddWidget(m_speedometer, face_layout::kSpeedometerRect);
    m_focusRing->AddWidget(m_compass, face_layout::kCompassRect);
    m_focusRing->AddWidget(m_graph, face_layout::kGraphRect);
    m_focusRing->AddWidget(m_slider, face_layout::kSliderRect);
}

bool CPlayerDlg::focusNextPrevChild(bool next) {
    m_focusRing->Step(next);
    return true;
}
