// The skinned scroll bar along the bottom edge of a CSkinListCtrl, 12 pixels high.
// User-interface thread only.
#pragma once

#include "list_scroll_bar.h"

class CListHScroll : public CListScrollBar {
    Q_OBJECT

public:
    CListHScroll(QWidget* parent, ScrollableList& list);

protected:
    void PaintBar(QPainter& painter, bool drawThumb) override;
};
