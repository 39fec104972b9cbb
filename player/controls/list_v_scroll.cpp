/*
 * Supplies the vertical bar's measures to CListScrollBar and stacks its artwork from top to
 * bottom: cap, arrow, track, arrow, corner.
 */
#include "list_v_scroll.h"

#include "list_bitmaps.h"

#include <QPainter>

CListVScroll::CListVScroll(QWidget* parent, ScrollableList& list)
    : CListScrollBar(parent, list,
                     {.orientation = Qt::Vertical,
                      .thumbMin = 36,
                      .endMargin = 37,
                      .reserved = 98,
                      .hitDepth = 12,
                      .fill = QColor(74, 82, 107),
                      .arrowNeedsPress = true}) {}

void CListVScroll::PaintBar(QPainter& painter, bool drawThumb) {
    const int h = height();
    painter.drawImage(0, 0, ListBitmapImage(ListBitmap::VScrollTopCap));
    painter.drawImage(0, 11, ListBitmapImage(ListBitmap::VScrollUpArrow));
    // The track runs on to the bottom edge, so the down arrow and the corner must follow it. The
    // corner is 11 wide and starts at x = 1, which leaves the track visible in column 0.
    painter.drawImage(QRect(0, 37, 12, h - 37), ListBitmapImage(ListBitmap::VScrollTrack));
    painter.drawImage(0, h - 37, ListBitmapImage(ListBitmap::VScrollDownArrow));
    painter.drawImage(1, h - 11, ListBitmapImage(ListBitmap::VScrollCorner));
    if (drawThumb)
        painter.drawImage(0, ThumbPosition(), ListBitmapImage(ListBitmap::VScrollThumb));
}
