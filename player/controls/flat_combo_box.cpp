/*
 * Lets QComboBox paint itself first and then draws the flat frame lines on top, so the style's own
 * edges end up underneath them.
 */
#include "flat_combo_box.h"

#include "flat_combo_frame.h"
#include "gdi_painter.h"

#include <QPainter>

CFlatComboBox::CFlatComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
}

void CFlatComboBox::paintEvent(QPaintEvent* event) {
    QComboBox::paintEvent(event);
    QPainter p(this);
    for (const flat_combo::FrameLine& line : flat_combo::FrameLines(width(), height())) {
        p.setPen(line.dark ? flat_combo::kDark : flat_combo::kLight);
        gdi::DrawLine(p, line.from, line.to);
    }
}
