/*
 * Paints a decorative film strip once and hands out the same image on every call.
 */
#include "file_open_strip.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace {

// A strip of film in the player's slate blue: perforated edges around a lighter core.
QImage DrawStrip() {
    constexpr int kWidth = 38;
    constexpr int kHeight = 527;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient across(0, 0, kWidth, 0);
    across.setColorAt(0, QColor(52, 58, 82));
    across.setColorAt(0.5, QColor(96, 106, 140));
    across.setColorAt(1, QColor(52, 58, 82));
    painter.fillRect(image.rect(), across);

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(230, 230, 230));
    // Holes 6 pixels high repeat every 12 pixels from y = 6 to 510; the bound keeps the last one
    // whole.
    for (int y = 6; y + 6 <= kHeight; y += 12) {
        painter.drawRoundedRect(QRectF(3, y, 5, 6), 1.5, 1.5);
        painter.drawRoundedRect(QRectF(kWidth - 8, y, 5, 6), 1.5, 1.5);
    }
    painter.setPen(QColor(150, 160, 192));
    painter.setBrush(Qt::NoBrush);
    // Seven frames start at y = 20, 92 and so on to 452; the next, at 524, would not fit.
    for (int y = 20; y + 60 <= kHeight; y += 72)
        painter.drawRect(QRectF(11.5, y + 0.5, kWidth - 24, 60));
    return image;
}

} // namespace

const QImage& FileOpenStrip() {
    // Drawn on the first call and kept, so the returned reference stays valid.
    static const QImage strip = DrawStrip();
    return strip;
}
