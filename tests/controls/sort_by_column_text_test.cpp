/*
 * Sorts a two-column list by the text of one column and checks the order, the returned flag and
 * that rows move whole. The fixture puts the keys in column 0 and each row's starting number in
 * column 1, so after a sort column 1 tells where a row came from. The cases of the first test
 * share one list, which is emptied and filled again for each.
 */
#include "offscreen_app.h"
#include "qen_sort_list_ctrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SortByColumnTextTest : public testing::Test {
protected:
    SortByColumnTextTest() { list.setHeaderLabels({"A", "B"}); }

    // Rows whose first column is `keys` and second column their original position.
    void Fill(const std::vector<std::string>& keys) {
        for (std::size_t row = 0; row < keys.size(); ++row) {
            auto* item = new QTreeWidgetItem(
                QStringList{QString::fromStdString(keys[row]), QString::number(row)});
            // Ten times the row number, so data that strayed from its row shows: the row with "3"
            // in column 1 must carry 30.
            item->setData(0, Qt::UserRole, int(row) * 10);
            // The list owns the item from here on, and clear() deletes it.
            list.addTopLevelItem(item);
        }
    }

    std::vector<std::string> Column(int column) const {
        std::vector<std::string> texts;
        for (int row = 0; row < list.topLevelItemCount(); ++row)
            texts.push_back(list.topLevelItem(row)->text(column).toStdString());
        return texts;
    }

    QApplication& app = OffscreenApp(); // before any widget
    CQenSortListCtrl list{nullptr};
};

struct SortCase {
    const char* name;
    std::vector<std::string> rows;
    int column;
    bool ascending;
    // The expected return value: false with fewer than two rows or a column that doesn't exist, in
    // which case the rows stay as they were.
    bool sorted;
    std::vector<std::string> expected;
};

TEST_F(SortByColumnTextTest, SortsRowsByColumnText) {
    const std::vector<SortCase> cases = {
        {"empty", {}, 0, true, false, {}},
        {"one row", {"A"}, 0, true, false, {"A"}},
        {"ascending", {"A", "C", "B", "A"}, 0, true, true, {"A", "A", "B", "C"}},
        {"descending", {"A", "C", "B", "A"}, 0, false, true, {"C", "B", "A", "A"}},
        {"bytes: digits, upper, lower",
         {"a", "Z", "b", "1", "B"},
         0,
         true,
         true,
         {"1", "B", "Z", "a", "b"}},
        {"prefix first", {"ab", "a", "abc"}, 0, true, true, {"a", "ab", "abc"}},
        {"record times",
         {"2024-01-02 10:00:00", "2023-12-31 23:59:59", "2024-01-02 09:59:59"},
         0,
         true,
         true,
         {"2023-12-31 23:59:59", "2024-01-02 09:59:59", "2024-01-02 10:00:00"}},
        {"column past the last", {"B", "A"}, 2, true, false, {"B", "A"}},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.name);
        // clear() removes the rows but keeps the two headings, so column 2 stays past the last
        // one.
        list.clear();
        Fill(c.rows);
        EXPECT_EQ(list.SortByColumnText(c.column, c.ascending), c.sorted);
        EXPECT_EQ(Column(0), c.expected);
    }
}

TEST_F(SortByColumnTextTest, EqualRowsAreNeverSwapped) {
    Fill({"A", "A", "A", "A"});
    // True although no row moves: the flag says that the sort ran, not that it changed the order.
    EXPECT_TRUE(list.SortByColumnText(0, true));
    EXPECT_EQ(Column(1), (std::vector<std::string>{"0", "1", "2", "3"}));
}

TEST_F(SortByColumnTextTest, WholeRowsTravelWithSelectionAndCurrentRow) {
    Fill({"d", "b", "c", "a"});
    // Only "d" gets an icon, and only its presence is checked, so the pixmap's content doesn't
    // matter.
    list.topLevelItem(0)->setIcon(0, QIcon(QPixmap(4, 4)));
    list.setCurrentItem(list.topLevelItem(0)); // selects "d"

    ASSERT_TRUE(list.SortByColumnText(0, true));

    EXPECT_EQ(Column(0), (std::vector<std::string>{"a", "b", "c", "d"}));
    // "d" went from row 0 to row 3 and "a" the other way; "b" and "c" kept their places.
    EXPECT_EQ(Column(1), (std::vector<std::string>{"3", "1", "2", "0"}));
    for (int row = 0; row < 4; ++row) {
        const QTreeWidgetItem* item = list.topLevelItem(row);
        EXPECT_EQ(item->data(0, Qt::UserRole).toInt(), item->text(1).toInt() * 10);
        EXPECT_EQ(item->isSelected(), item->text(0) == "d");
        EXPECT_EQ(!item->icon(0).isNull(), item->text(0) == "d");
    }
    EXPECT_EQ(list.currentItem()->text(0), "d");
}

} // namespace
