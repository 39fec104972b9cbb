/*
 * Moves one video window between a docked child and a top-level window, and paints the presenter's
 * picture in it. Double-click and close box only queue ToggleVideo; the receiver then calls Dock
 * or Enlarge. Both hide the window, re-parent it, set the geometry and the presenter's rectangles,
 * and show it again. The presenter works in picture pixels, and paintEvent scales them to the
 * widget.
 */
#include "video_dlg.h"

#include "enlarged_placement.h"
#include "face_scale.h"
#include "player_state.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace {

// While paused the engine presents nothing, so painting recomposes the last frame.
bool IsPausedState(int state) {
    return state == static_cast<int>(PlayerState::Paused) ||
           state == static_cast<int>(PlayerState::PausedBackward);
}

} // namespace

CVideoDlg::CVideoDlg(int channelIndex, QWidget* parent)
    : QWidget(parent), m_channelIndex(channelIndex) {
    // Qt does not clear the background with this attribute, so paintEvent must fill the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(kDockedSize);
    m_picture = new QLabel(this);
    m_picture->setScaledContents(true);
    m_picture->setPixmap(Logo());
    SetPictureSize(kDockedSize);
    const int depth = screen() != nullptr ? screen()->depth() : 32;
    const QRect picture(QPoint(0, 0), kDockedSize);
    m_presenter.Create(this, picture, picture, CDxVideoOut::ConversionDepth(depth));
}

QPixmap CVideoDlg::Logo() {
    static const QPixmap logo(QStringLiteral(":/video/logo.png"));
    return logo;
}

CVideoDlg::~CVideoDlg() {
    m_presenter.Release();
}

void CVideoDlg::ShowLogo(bool show) {
    // Direct on the UI thread, queued from any other.
    QMetaObject::invokeMethod(
        this, [this, show] { m_picture->setVisible(show); }, Qt::AutoConnection);
}

bool CVideoDlg::IsLogoVisible() const {
    // isHidden tells the label's own state; isVisible would also be false whenever this window is
    // hidden.
    return !m_picture->isHidden();
}

void CVideoDlg::Dock(QWidget* mainWindow, const QPoint& position) {
    hide();
    // Cleared before the geometry changes, so that moveEvent does not record the docked position
    // as the enlarged one.
    m_enlarged = false;
    setParent(mainWindow, Qt::Widget);
    const QSize shown = face_scale::ToWidget(kDockedSize, m_dockedScale);
    setGeometry(QRect(position, shown));
    const QRect picture(QPoint(0, 0), kDockedSize);
    // The presenter keeps the unscaled 500 x 375 rectangle; only the widget and the logo take the
    // scaled size.
    m_presenter.SetRects(picture, picture);
    SetPictureSize(shown);
    show();
}

void CVideoDlg::SetDockedScale(double factor) {
    // While the window is enlarged the factor is only stored, and the next Dock applies it.
    m_dockedScale = factor;
    if (!m_enlarged) {
        const QSize shown = face_scale::ToWidget(kDockedSize, m_dockedScale);
        resize(shown);
        SetPictureSize(shown);
        update();
    }
}

void CVideoDlg::Enlarge() {
    hide();
    // The centre of the remembered rectangle picks the screen, (322, 257) for the initial one. It
    // is null when that point is on no screen, for instance after a monitor was removed.
    QScreen* target = QGuiApplication::screenAt(m_enlargedRect.center());
    if (target == nullptr) {
        target = screen();
    }
    const QRect available = target != nullptr ? target->availableGeometry() : QRect();
    const QRect placed = PlaceOnScreen(m_enlargedRect, available);
    // setParent leaves the widget hidden, so the show() at the end is needed.
    setParent(nullptr, Qt::Window);
    setWindowTitle(m_channelIndex == 1 ? QStringLiteral("Front Video")
                                       : QStringLiteral("Rear Video"));
    // resize sets the picture area without the frame, while move places the frame's corner; of the
    // placed rectangle only the corner is used.
    resize(kEnlargedSize);
    move(placed.topLeft());
    const QRect picture(QPoint(0, 0), kEnlargedSize);
    m_presenter.SetRects(picture, picture);
    SetPictureSize(kEnlargedSize);
    m_enlarged = true;
    show();
}

void CVideoDlg::SetPictureSize(const QSize& size) {
    m_picture->setGeometry(QRect({0, 0}, size));
}

void CVideoDlg::RequestToggle() {
    // Queued, so that the main window re-parents this window outside its handlers.
    QMetaObject::invokeMethod(
        this, [this] { emit ToggleVideo(m_channelIndex); }, Qt::QueuedConnection);
}

void CVideoDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    // The picture is composed with as many pixels as it covers on the screen.
    const double scale = PictureScale();
    // Set before Repaint, so that a paused frame is recomposed at the current size: a device ratio
    // of 2 at scale 0.8 gives 1.6.
    m_presenter.SetPixelRatio(devicePixelRatioF() * scale);
    if (IsPausedState(m_stateCopy)) {
        m_presenter.Repaint(m_channelIndex);
    }
    // Scaled only after the fill, because rect() is in widget pixels and Draw works in picture
    // pixels.
    painter.scale(scale, scale);
    m_presenter.Draw(painter);
}

void CVideoDlg::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    RequestToggle();
}

void CVideoDlg::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept(); // swallowed: the window neither closes nor passes them on
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void CVideoDlg::closeEvent(QCloseEvent* event) {
    // The close box docks the window again.
    event->ignore();
    RequestToggle();
}

void CVideoDlg::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (m_enlarged && isWindow()) {
        // The frame's corner is stored because Enlarge hands it to move(), which counts the frame;
        // the client corner would shift the window by the title bar at each toggle. The size stays
        // as it was.
        m_enlargedRect.moveTopLeft(frameGeometry().topLeft());
    }
}
