/*
 * Paints a fixed-size pixmap in code, back to front: an opaque vertical gradient first, then faint
 * lines, a cog, a memory card and a rotated word, mostly in translucent colours that let the
 * gradient show through. The painter's state carries over from step to step, so the turned
 * coordinate system comes last.
 */
#include "config_strip.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kTop(70, 104, 150);
const QColor kBottom(132, 170, 214);
const QColor kInk(255, 255, 255, 200);

// A cog of eight teeth around a hole: the usual mark of settings.
void DrawCog(QPainter& p, QPointF centre, double radius) {
    QPainterPath cog;
    constexpr int kTeeth = 8;
    for (int tooth = 0; tooth < kTeeth; ++tooth) {
        QPainterPath bar;
        bar.addRoundedRect(QRectF(-radius * 0.22, -radius * 1.25, radius * 0.44, radius * 2.5), 2,
                           2);
        cog.addPath(QTransform().rotate(tooth * 180.0 / kTeeth).map(bar));
    }
    cog.addEllipse(QPointF(0, 0), radius, radius);
    cog = cog.simplified();
    QPainterPath hole;
    hole.addEllipse(QPointF(0, 0), radius * 0.45, radius * 0.45);
    // The cog is built around the origin and moved into place here; save and restore keep that
    // shift from moving what is drawn next.
    p.save();
    p.translate(centre);
    p.fillPath(cog.subtracted(hole), kInk);
    p.restore();
}

// A memory card seen from the front: a clipped corner and its contacts.
void DrawCard(QPainter& p, QRectF card) {
    const double cut = card.width() * 0.3;
    QPainterPath outline;
    outline.moveTo(card.left(), card.top());
    outline.lineTo(card.right() - cut, card.top());
    outline.lineTo(card.right(), card.top() + cut);
    outline.lineTo(card.right(), card.bottom());
    outline.lineTo(card.left(), card.bottom());
    outline.closeSubpath();
    p.fillPath(outline, kInk);
    // For the 34 wide card a contact is 4.25 wide and the last one ends at 27.6, just inside the
    // clipped corner, whose edge is at 27.8 at the contacts' top.
    const double contact = card.width() / 8;
    for (int i = 0; i < 4; ++i) {
        p.fillRect(QRectF(card.left() + contact * (1 + 1.5 * i), card.top() + 4, contact,
                          card.height() * 0.22),
                   kTop);
    }
}

} // namespace

QPixmap ConfigStripBitmap() {
    QPixmap strip(kConfigStripWidth, kConfigStripHeight);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, kConfigStripHeight);
    fill.setColorAt(0, kTop);
    fill.setColorAt(1, kBottom);
    p.fillRect(strip.rect(), fill);

    // Thin light lines running down the strip.
    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
    // The half pixel centres a line one pixel wide on its column; on a whole number antialiasing
    // would spread it over two.
    for (int x = 8; x < kConfigStripWidth; x += 12) {
        p.drawLine(QPointF(x + 0.5, 0), QPointF(x + 0.5, kConfigStripHeight));
    }

    DrawCog(p, QPointF(kConfigStripWidth / 2.0, 62), 22);
    DrawCard(p, QRectF(kConfigStripWidth / 2.0 - 17, 112, 34, 44));

    // "SETUP" written down the strip.
    QFont font("DejaVu Sans");
    font.setPixelSize(30);
    font.setWeight(QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    p.setFont(font);
    p.setPen(QColor(255, 255, 255, 150));
    // Shift before turning: the text then runs upwards from 20 pixels above the bottom, with its
    // letters to the left of the baseline at x = 60.5.
    p.translate(kConfigStripWidth / 2.0 + 11, kConfigStripHeight - 20);
    p.rotate(-90);
    p.drawText(QPointF(0, 0), "SETUP");
    return strip;
}
