#include "display_widget.h"

#include "face_scale.h"

#include <QPainter>

CDisplayWidget::CDisplayWidget(const QSize& size, BackgroundMaker makeBackground, QWidget* parent)
    : QWidget(parent), m_size(size), m_makeBackground(makeBackground) {
    setFixedSize(m_size);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Reached with Tab from the main window, which marks the focus; no keys of their own.
    setFocusPolicy(Qt::TabFocus);
}

void CDisplayWidget::SetScale(double factor) {
    m_scale = factor;
    setFixedSize(face_scale::ToWidget(m_size, m_scale));
    update();
}

void CDisplayWidget::BeginPaint(QPainter& painter) {
    const qreal ratio = devicePixelRatioF() * m_scale;
    if (m_background.isNull() || !qFuzzyCompare(m_backgroundRatio, ratio)) {
        m_background = m_makeBackground(ratio);
        m_backgroundRatio = ratio;
    }
    painter.scale(m_scale, m_scale);
    // One image pixel on one device pixel.
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(m_size)), m_background);
}
