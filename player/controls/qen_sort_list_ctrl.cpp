/*
 * Sorts list rows in place with a recursive quick sort over the UTF-8 bytes of one column.
 * SortByColumnText splits a range round a pivot text, and SwapRows exchanges the contents of two
 * rows while the items themselves keep their places.
 */
#include "qen_sort_list_ctrl.h"

#include <QHeaderView>

QByteArray CQenSortListCtrl::CellText(int row, int column) const {
    return topLevelItem(row)->text(column).toUtf8();
}

bool CQenSortListCtrl::SortByColumnText(int column, bool ascending, int low, int high) {
    if (column < 0 || column >= header()->count())
        return false;
    if (high == -1)
        high = topLevelItemCount() - 1;
    if (low < 0 || low >= high)
        return false;

    // A copy of the text, not a row index, since the pivot's row may be swapped during the pass.
    // For "b", "a", "c" ascending the pivot is "a": rows 0 and 1 swap, then only 1 .. 2 is left to
    // sort.
    const QByteArray pivot = CellText((low + high) / 2, column);
    // QByteArray compares as unsigned bytes.
    auto before = [&](const QByteArray& text) { return ascending ? text < pivot : text > pivot; };
    auto after = [&](const QByteArray& text) { return ascending ? text > pivot : text < pivot; };
    int i = low;
    int j = high;
    while (i <= j) {
        while (i < high && before(CellText(i, column)))
            ++i;
        while (j > low && after(CellText(j, column)))
            --j;
        if (i <= j) {
            if (CellText(i, column) != CellText(j, column))
                SwapRows(i, j);
            // Both indexes move on even when equal texts were not swapped; otherwise the loop
            // would never end.
            ++i;
            --j;
        }
    }
    if (low < j)
        SortByColumnText(column, ascending, low, j);
    if (i < high)
        SortByColumnText(column, ascending, i, high);
    return true;
}

void CQenSortListCtrl::SwapRows(int first, int second) {
    QTreeWidgetItem* a = topLevelItem(first);
    QTreeWidgetItem* b = topLevelItem(second);
    const int columns = header()->count();
    QStringList savedTexts;
    for (int column = 0; column < columns; ++column)
        savedTexts << a->text(column);
    const QIcon savedIcon = a->icon(0);
    const QVariant savedValue = a->data(0, Qt::UserRole);
    const bool savedSelected = a->isSelected();
    const bool aCurrent = currentItem() == a;
    const bool bCurrent = currentItem() == b;

    for (int column = 0; column < columns; ++column)
        a->setText(column, b->text(column));
    a->setIcon(0, b->icon(0));
    a->setData(0, Qt::UserRole, b->data(0, Qt::UserRole));
    a->setSelected(b->isSelected());

    for (int column = 0; column < columns; ++column)
        b->setText(column, savedTexts[column]);
    b->setIcon(0, savedIcon);
    b->setData(0, Qt::UserRole, savedValue);
    b->setSelected(savedSelected);

    // The items stay put, so the current row must move to the other item. NoUpdate keeps the
    // selection states just exchanged.
    if (aCurrent != bCurrent)
        setCurrentItem(aCurrent ? b : a, 0, QItemSelectionModel::NoUpdate);
}
