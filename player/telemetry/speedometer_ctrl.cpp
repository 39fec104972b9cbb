/*
 * Keeps a speed and its unit under one mutex and paints them as a needle and a line of text over
 * the dial background passed to the base class. The setters may come from another thread, so each
 * stores its value, leaves the lock and then asks for a repaint.
 */
#include "speedometer_ctrl.h"

#include "needle_geometry.h"
#include "telemetry_artwork.h"
#include "telemetry_text.h"

#include <QPainter>

using namespace telemetry;

CSpeedometerCtrl::CSpeedometerCtrl(QWidget* parent)
    : CDisplayWidget(QSize(kSpeedWidth, kSpeedHeight), SpeedDialBackground, parent) {}

int CSpeedometerCtrl::SetSpeed(int value) {
    {
        std::lock_guard lock(m_mutex);
        // Limited before it is stored, so Speed(), the needle and the text agree: 300 is kept as
        // 270.
        m_speed = ClampSpeed(value);
    }
    m_repaint.Request();
    return 0;
}

void CSpeedometerCtrl::SetUnitText(const std::string& unit) {
    {
        std::lock_guard lock(m_mutex);
        m_unitText = unit;
    }
    m_repaint.Request();
}

void CSpeedometerCtrl::Reset() {
    {
        std::lock_guard lock(m_mutex);
        m_speed = 0;
        m_unitText.clear();
    }
    m_repaint.Request();
}

int CSpeedometerCtrl::Speed() const {
    std::lock_guard lock(m_mutex);
    return m_speed;
}

std::string CSpeedometerCtrl::UnitText() const {
    std::lock_guard lock(m_mutex);
    return m_unitText;
}

QString CSpeedometerCtrl::ValueText() const {
    std::lock_guard lock(m_mutex);
    return QString::fromStdString(SpeedText(m_speed, m_unitText));
}

void CSpeedometerCtrl::paintEvent(QPaintEvent*) {
    int speed = 0;
    std::string unit;
    {
        // Both values are copied in one locked step, and the drawing below does not hold up a
        // setter.
        std::lock_guard lock(m_mutex);
        speed = m_speed;
        unit = m_unitText;
    }
    QPainter p(this);
    BeginPaint(p);

    // The hub box is 20 pixels wide and centred on the dial's 103.
    DrawNeedle(p, SpeedNeedle(speed), 93, 93, 113, 113);

    p.setFont(DisplayFont(17));
    p.setPen(QColor(0, 0, 128));
    p.drawText(QRect(50, 160, 107, 24), Qt::AlignHCenter | Qt::AlignTop,
               QString::fromStdString(SpeedText(speed, unit)));
}
