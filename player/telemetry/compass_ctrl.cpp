/*
 * Holds the latest heading and position lines and paints them as a needle with centred text below.
 * SetGps replaces both values under one lock and then requests a repaint. paintEvent copies them
 * under the same lock and draws from the copies, so a heading never appears with another record's
 * position and the setter doesn't wait for drawing.
 */
#include "compass_ctrl.h"

#include "needle_geometry.h"
#include "telemetry_artwork.h"

#include <QPainter>

using namespace telemetry;

CCompassCtrl::CCompassCtrl(QWidget* parent)
    : CDisplayWidget(QSize(kCompassWidth, kCompassHeight), CompassBackground, parent) {}

void CCompassCtrl::SetGps(const asd::GpsRecord* record) {
    {
        std::lock_guard lock(m_mutex);
        m_heading = record ? record->heading : 0;
        m_text = record ? PositionText(*record) : PositionLines{};
    }
    m_repaint.Request();
}

int CCompassCtrl::Heading() const {
    std::lock_guard lock(m_mutex);
    return m_heading;
}

PositionLines CCompassCtrl::Text() const {
    std::lock_guard lock(m_mutex);
    return m_text;
}

QString CCompassCtrl::ValueText() const {
    // Reads the members directly: calling Heading() or Text() here would lock the non-recursive
    // mutex twice.
    std::lock_guard lock(m_mutex);
    return QStringLiteral("heading %1, %2 %3")
        .arg(m_heading)
        .arg(QString::fromStdString(m_text.latitude), QString::fromStdString(m_text.longitude));
}

void CCompassCtrl::paintEvent(QPaintEvent*) {
    int heading = 0;
    PositionLines text;
    {
        std::lock_guard lock(m_mutex);
        heading = m_heading;
        text = m_text;
    }
    QPainter p(this);
    BeginPaint(p);

    DrawNeedle(p, CompassNeedle(heading), 73, 73, 87, 87);

    if (!text.latitude.empty() || !text.longitude.empty()) {
        p.setFont(DisplayFont(12));
        p.setPen(QColor(200, 0, 0));
        p.drawText(QRect(1, 163, 157, 50), Qt::AlignHCenter | Qt::AlignTop,
                   QString::fromStdString(text.latitude + "\n" + text.longitude));
    }
}
