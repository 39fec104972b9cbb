// CSkin: drawing the face, each element in the look of its state.
#include "skin.h"

#include <QPainter>

namespace {

const QColor kPlainFace(21, 24, 29);

} // namespace

// Disabled is tested first, so it wins over hover and press. Elements are matched by name, since
// m_hover and m_pressed hold names.
CSkin::Look CSkin::LookOf(const Element& element) const {
    if (!element.enabled) {
        return Look::Disabled;
    }
    const bool hovered = m_hover == element.def.name;
    if (m_pressed == element.def.name) {
        // A pressed value keeps its look while dragged outside; a button only over itself.
        return hovered || element.def.kind == SkinElementKind::Value ? Look::Pressed : Look::Hover;
    }
    return hovered ? Look::Hover : Look::Normal;
}

void CSkin::DrawStripFrame(QPainter& painter, const QPixmap& strip, Look look, const QRect& to) {
    // The source rectangle counts the strip's own pixels (twice as many in "@2x" artwork).
    const int frameWidth = strip.width() / kStripLooks;
    // The look's number picks the frame, so the order of Look's values must match the order of
    // frames in the artwork. With frames 40 pixels wide, look number 2 is read from x 80.
    painter.drawPixmap(to, strip,
                       QRect(frameWidth * static_cast<int>(look), 0, frameWidth, strip.height()));
}

void CSkin::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The fill comes before the scaling because rect() is in widget pixels. It covers the whole
    // widget, so nothing stays unpainted where the background picture is missing or transparent.
    painter.fillRect(rect(), m_background.isNull() ? kPlainFace : QColor(Qt::black));
    if (m_scale != 1.0) {
        // The artwork is filtered down smoothly; shapes and text are drawn at the scale.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // From here on all coordinates are in face units, the same as the element rectangles in
        // the skin.
        painter.scale(m_scale, m_scale);
    }
    if (!m_background.isNull()) {
        painter.drawPixmap(0, 0, m_background);
    }
    // List order is drawing order: a later element covers an earlier one where they overlap, which
    // agrees with TopmostAt picking the last match.
    for (const Element& element : m_elements) {
        if (element.def.kind == SkinElementKind::Button) {
            DrawButton(painter, element);
        } else {
            DrawValue(painter, element);
        }
    }
}

void CSkin::DrawButton(QPainter& painter, const Element& element) const {
    const Look look = LookOf(element);
    if (!element.image.isNull()) {
        DrawStripFrame(painter, element.image, look, element.def.rect);
        return;
    }
    // A skin without artwork for this button: a plain labelled button.
    const QRectF box = QRectF(element.def.rect).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor fill = look == Look::Pressed    ? QColor(22, 26, 32)
                        : look == Look::Hover    ? QColor(56, 64, 76)
                        : look == Look::Disabled ? QColor(30, 33, 38)
                                                 : QColor(44, 50, 59);
    // The box is inset by half a unit so that, at scale 1, the one-pixel outline runs through
    // pixel centres and stays inside the element's rectangle.
    painter.setPen(QColor(70, 78, 90));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 4, 4);
    painter.setPen(look == Look::Disabled ? QColor(80, 86, 96) : QColor(225, 230, 237));
    // A button without a label shows its element name instead.
    painter.drawText(element.def.rect, Qt::AlignCenter,
                     element.def.label.isEmpty() ? element.def.name : element.def.label);
}

// Draws in layers from back to front: the groove or track picture, the coloured fill, then the
// thumb, which hides the fill's end.
void CSkin::DrawValue(QPainter& painter, const Element& element) const {
    const SkinElement& def = element.def;
    const Look look = LookOf(element);
    // The middle row, shared by the plain groove and the fill. A rectangle with top 10 and height
    // 20 gives 20, and the plain groove then covers rows 18 to 21.
    const int grooveY = def.rect.top() + def.rect.height() / 2;
    if (!element.track.isNull()) {
        painter.drawPixmap(def.rect, element.track);
    } else {
        painter.fillRect(QRect(def.rect.left(), grooveY - 2, def.rect.width(), 4), QColor(6, 7, 9));
    }
    const QRect thumb = SkinThumbRect(TrackOf(element), def.value);
    // The fill colour is optional, and a disabled element leaves it out even when the skin sets
    // one.
    if (def.fill && look != Look::Disabled) {
        const QColor colour = QColor::fromRgb(*def.fill);
        // This is the thumb's middle when the value is at its minimum. The bar begins 2 units
        // before it and ends at the thumb's current centre, so it lengthens as the value rises.
        const int start = def.rect.left() + thumb.width() / 2;
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawRoundedRect(QRectF(start - 2, grooveY - 1.5, thumb.center().x() - start + 2, 3),
                                1.5, 1.5);
    }
    if (!element.image.isNull()) {
        DrawStripFrame(painter, element.image, look, thumb);
        return;
    }
    painter.setPen(QColor(20, 22, 26));
    painter.setBrush(look == Look::Disabled ? QColor(70, 76, 86) : QColor(200, 207, 217));
    painter.drawRoundedRect(QRectF(thumb).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}
