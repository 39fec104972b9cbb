// A painter over an off-screen image that is copied onto its target when it
// goes out of scope, so a control's paint never shows half-drawn states.
// Drawing uses the target's coordinates. Use inside a paint event only.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>

class QPaintDevice;

class COffscreenDC : public QPainter {
public:
    COffscreenDC(QPaintDevice* target, const QRect& rect);
    ~COffscreenDC();

    COffscreenDC(const COffscreenDC&) = delete;
    COffscreenDC& operator=(const COffscreenDC&) = delete;

private:
    QImage m_image;
    QPaintDevice* m_target;
    QRect m_rect;
};
