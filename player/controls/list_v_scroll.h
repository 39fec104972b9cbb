// The skinned scroll bar along the right edge of a CSkinListCtrl, 12 pixels wide;
// it also covers the corner under the list. User-interface thread only.
#pragma once

#include "list_scroll_bar.h"

class CListVScroll : public CListScrollBar {
    Q_OBJECT

public:
    CListVScroll(QWidget* parent, ScrollableList& list);

protected:
    void PaintBar(QPainter& painter, bool drawThumb) override;
};
