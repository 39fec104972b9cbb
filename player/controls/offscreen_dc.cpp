/*
 * Paints into m_image; the destructor calls end() first because the base painter outlives that
 * member.
 */
#include "offscreen_dc.h"

COffscreenDC::COffscreenDC(QPaintDevice* target, const QRect& rect)
    : m_image(rect.size(), QImage::Format_RGB32), m_target(target), m_rect(rect) {
    begin(&m_image);
    translate(-rect.topLeft());
}

COffscreenDC::~COffscreenDC() {
    end();
    QPainter(m_target).drawImage(m_rect.topLeft(), m_image);
}
