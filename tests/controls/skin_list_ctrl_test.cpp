// The recording browser's list: its skinned heading band and where its two scroll bars
// stand beside it.
#include "list_bitmaps.h"
#include "list_h_scroll.h"
#include "list_v_scroll.h"
#include "offscreen_app.h"
#include "skin_header_ctrl.h"
#include "skin_list_ctrl.h"
#include "widget_pixels.h"

#include <QHeaderView>
#include <gtest/gtest.h>

namespace {

constexpr QRgb kBand = qRgb(76, 85, 118);

// A list of two columns, 80 and 60 pixels wide, in a parent of its own.
struct ListFixture {
    QApplication& app = OffscreenApp();
    QWidget parent;
    CSkinListCtrl* list = new CSkinListCtrl(&parent);
    ListFixture() {
        parent.resize(400, 300);
        list->setGeometry(10, 20, 200, 100);
        list->setHeaderLabels({"Name", "Event"});
        list->header()->resizeSection(0, 80);
        list->header()->resizeSection(1, 60);
        list->AttachScrollBars();
        parent.show();
    }
    QImage HeaderImage() {
        QWidget* band = list->header()->viewport();
        QImage image(band->size(), QImage::Format_RGB32);
        band->render(&image);
        return image;
    }
};

TEST(SkinListCtrl, ScrollBarsStandAlongTheRightAndBottomEdges) {
    ListFixture f;
    EXPECT_EQ(f.list->VerticalBar()->geometry(), QRect(210, 20, 12, 112));
    EXPECT_EQ(f.list->HorizontalBar()->geometry(), QRect(10, 120, 201, 12));
    // They follow the list when it moves or changes size.
    f.list->setGeometry(30, 40, 150, 80);
    f.list->PlaceScrollBars();
    EXPECT_EQ(f.list->VerticalBar()->geometry(), QRect(180, 40, 12, 92));
    EXPECT_EQ(f.list->HorizontalBar()->geometry(), QRect(30, 120, 151, 12));
    // The list's own bars stay hidden; the skinned ones are children of its parent.
    EXPECT_EQ(f.list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(f.list->VerticalBar()->parentWidget(), &f.parent);
}

TEST(SkinListCtrl, HeadingBandIsDrawnFromTheArtworkWithCentredText) {
    ListFixture f;
    const QImage band = f.HeaderImage();
    ASSERT_EQ(band.height(), CSkinHeaderCtrl::kBandHeight);
    const QImage& fill = ListBitmapImage(ListBitmap::HeaderFill);
    const QImage& firstEdge = ListBitmapImage(ListBitmap::HeaderFirstEdge);
    const QImage& rightEdge = ListBitmapImage(ListBitmap::HeaderRightEdge);

    // The first heading starts with its own edge; each heading ends with the right edge.
    EXPECT_EQ(band.pixel(0, 5), firstEdge.pixel(0, 5));
    for (const int right : {80, 140}) {
        EXPECT_EQ(band.pixel(right - 2, 5), rightEdge.pixel(0, 5)) << right;
    }
    // Past the headings the fill runs on, its last row continuing down the taller band.
    const int past = 170;
    EXPECT_EQ(band.pixel(past, 0), fill.pixel(0, 0));
    EXPECT_EQ(band.pixel(past, CSkinHeaderCtrl::kBandHeight - 1), fill.pixel(0, fill.height() - 1));
    EXPECT_NE(band.pixel(past, 5), kBand);

    // Each heading's text is inside its own heading, about its centre.
    const auto dark = [](QRgb p) { return qGray(p) < 80; };
    for (const auto& [left, width] : {std::pair{0, 80}, std::pair{80, 60}}) {
        const int inside = CountPixels(band, QRect(left + 2, 2, width - 4, 11), dark);
        const int leftHalf = CountPixels(band, QRect(left + 2, 2, width / 2 - 2, 11), dark);
        EXPECT_GT(inside, 10) << left;
        EXPECT_NEAR(leftHalf, inside / 2, inside / 4) << left;
    }
}

TEST(SkinListCtrl, AHeadingTooLongForItsColumnIsCutInsideIt) {
    ListFixture f;
    f.list->setHeaderLabels({"A heading far too long for eighty pixels", "Event"});
    const QImage band = f.HeaderImage();
    f.list->setHeaderLabels({"", "Event"});
    const QImage empty = f.HeaderImage();
    const auto dark = [](QRgb p) { return qGray(p) < 80; };
    // The cut text fills its heading up to the edge...
    EXPECT_GT(CountPixels(band, QRect(60, 2, 17, 11), dark), 0);
    // ...and nothing of it reaches the edges or the second heading.
    for (const QRect& outside : {QRect(0, 0, 2, 15), QRect(78, 0, 62, 15)}) {
        EXPECT_EQ(CountPixels(band, outside, dark), CountPixels(empty, outside, dark))
            << outside.x();
    }
}

} // namespace
