/*
 * Supplies the horizontal bar's measures to CListScrollBar and paints its parts at matching
 * offsets.
 */
#include "list_h_scroll.h"

#include "list_bitmaps.h"

#include <QPainter>

CListHScroll::CListHScroll(QWidget* parent, ScrollableList& list)
    : CListScrollBar(parent, list,
                     {.orientation = Qt::Horizontal,
                      .thumbMin = 25,
                      .endMargin = 26,
                      .reserved = 75,
                      .hitDepth = 20,
                      .fill = QColor(76, 85, 118),
                      .arrowNeedsPress = false}) {}

void CListHScroll::PaintBar(QPainter& painter, bool drawThumb) {
    const int w = width();
    painter.drawImage(0, 0, ListBitmapImage(ListBitmap::HScrollLeftArrow));
    // The track is stretched to the bar's far end, under the right arrow, so that arrow must be
    // drawn after it. The thumb comes last because at position 25 it overlaps the left arrow's
    // last column.
    painter.drawImage(QRect(26, 0, w - 26, 12), ListBitmapImage(ListBitmap::HScrollTrack));
    painter.drawImage(w - 26, 0, ListBitmapImage(ListBitmap::HScrollRightArrow));
    if (drawThumb)
        painter.drawImage(ThumbPosition(), 0, ListBitmapImage(ListBitmap::HScrollThumb));
}
