#include "caption_label.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

constexpr int kTextMargin = 5;

} // namespace

CCaptionLabel::CCaptionLabel(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CCaptionLabel::SetCaption(const QColor& box, const QColor& background, const QColor& text,
                               const QString& caption) {
    m_boxColour = box;
    m_backgroundColour = background;
    m_textColour = text;
    m_text = caption;
}

void CCaptionLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect c = rect();
    p.fillRect(c, m_backgroundColour);

    QFont font("DejaVu Sans");
    font.setPixelSize(12); // a 14-pixel cell
    font.setWeight(QFont::Bold);
    font.setStyleHint(QFont::SansSerif);
    p.setFont(font);

    // Rounded top corners (5 x 5 corner ellipses), square bottom corners. A text longer than
    // the box widens it, so that white text never stands on the background.
    const int textRight = kTextMargin + p.fontMetrics().horizontalAdvance(m_text) + kTextMargin;
    const QRect box(c.left(), c.top(), std::max(kBoxWidth, textRight) - c.left(), c.height());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_boxColour);
    p.drawRoundedRect(box, 2.5, 2.5);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(box.left(), box.top() + 5, box.width(), box.height() - 5), m_boxColour);

    p.setPen(m_textColour);
    p.drawText(QRect(kTextMargin, kTextMargin, c.width() - kTextMargin, c.height() - kTextMargin),
               Qt::AlignLeft | Qt::AlignTop, m_text);
}
