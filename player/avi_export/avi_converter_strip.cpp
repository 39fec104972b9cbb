/*
 * Paints the film strip in code on the first request and hands the same image to later callers.
 */
#include "avi_converter_strip.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace {

// A reel of film in the player's slate blue running into a frame of video.
QImage DrawStrip() {
    constexpr int kWidth = 42;
    constexpr int kHeight = 214;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient down(0, 0, 0, kHeight);
    down.setColorAt(0, QColor(96, 106, 140));
    down.setColorAt(1, QColor(52, 58, 82));
    painter.fillRect(image.rect(), down);

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(230, 230, 230));
    // Holes start at 5 and repeat every 11 pixels while a whole one fits: the last is at 203, as
    // the next, at 214, would fall outside.
    for (int y = 5; y + 5 <= kHeight; y += 11) {
        painter.drawRoundedRect(QRectF(3, y, 5, 5), 1.5, 1.5);
        painter.drawRoundedRect(QRectF(kWidth - 8, y, 5, 5), 1.5, 1.5);
    }
    painter.setPen(QPen(QColor(132, 170, 214), 1.5));
    painter.setBrush(QColor(70, 80, 110));
    // Four frames fit, at 14, 64, 114 and 164.
    for (int y = 14; y + 40 <= kHeight; y += 50) {
        painter.drawRect(QRectF(12, y, kWidth - 24, 36));
        painter.setBrush(QColor(132, 170, 214));
        const QPointF play[] = {{18, y + 10.0}, {18, y + 26.0}, {28, y + 18.0}};
        painter.drawPolygon(play, 3);
        // The triangle changed the brush; the next frame's rectangle needs the dark one back.
        painter.setBrush(QColor(70, 80, 110));
    }
    return image;
}

} // namespace

const QImage& AviConverterStrip() {
    static const QImage strip = DrawStrip();
    return strip;
}
