// A CSkinListCtrl whose rows can be sorted by the text of one column.
// User-interface thread only.
#pragma once

#include "skin_list_ctrl.h"

class CQenSortListCtrl : public CSkinListCtrl {
    Q_OBJECT

public:
    using CSkinListCtrl::CSkinListCtrl;

    // Quick sort of rows low .. high (high -1: to the last row) by the text of
    // column, compared byte by byte (case-sensitive, no locale). Whole rows move:
    // every column's text, the icon, the selection and current-row state and the
    // row's Qt::UserRole value. Rows with equal texts are never swapped with each
    // other. Returns false when there was nothing to sort or the column does not exist.
    bool SortByColumnText(int column, bool ascending, int low = 0, int high = -1);

private:
    QByteArray CellText(int row, int column) const;
    void SwapRows(int first, int second);
};
