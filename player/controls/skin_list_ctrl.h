// A report-style list with the skinned heading band and two skinned scroll bars
// beside it in place of its own (which stay hidden but keep the scroll state).
// Rows scroll vertically one at a time and horizontally by pixels.
// User-interface thread only.
#pragma once

#include "scrollable_list.h"

#include <QTreeWidget>

class CListHScroll;
class CListVScroll;
class CSkinHeaderCtrl;

class CSkinListCtrl : public QTreeWidget, public ScrollableList {
    Q_OBJECT

public:
    explicit CSkinListCtrl(QWidget* parent);

    // Creates the two bars as children of the list's parent and places them;
    // call once, after the list has its parent and its place.
    void AttachScrollBars();
    // Moves the bars along the list's right and bottom edges and syncs their thumbs.
    void PlaceScrollBars();

    CListVScroll* VerticalBar() const { return m_vbar; }
    CListHScroll* HorizontalBar() const { return m_hbar; }

    int ScrollPos(Qt::Orientation orientation) const override;
    int ScrollLimit(Qt::Orientation orientation) const override;
    void Scroll(Qt::Orientation orientation, ScrollRequest request) override;
    void ScrollBy(Qt::Orientation orientation, int distance) override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void SetHorizontalLine();
    QScrollBar* OwnBar(Qt::Orientation orientation) const;

    // Widgets owned by their Qt parents: the header by this list, the bars by its parent.
    CSkinHeaderCtrl* m_header;
    CListVScroll* m_vbar = nullptr;
    CListHScroll* m_hbar = nullptr;
};
