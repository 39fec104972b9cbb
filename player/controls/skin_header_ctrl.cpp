#include "skin_header_ctrl.h"

#include "list_bitmaps.h"
#include "offscreen_dc.h"

namespace {
// A font asked for by a cell height of 12 pixels has an em of about 10 pixels.
constexpr int kHeadingFontPixels = 10;
constexpr int kMaxHeadingChars = 255;
} // namespace

CSkinHeaderCtrl::CSkinHeaderCtrl(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setFixedHeight(kBandHeight);
    // The paint covers the whole band, so the background is never cleared first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void CSkinHeaderCtrl::paintEvent(QPaintEvent*) {
    QWidget* target = viewport();
    const QRect c = target->rect();
    COffscreenDC dc(target, c);
    const QImage& fill = ListBitmapImage(ListBitmap::HeaderFill);
    const int bitmapRows = fill.height();

    dc.fillRect(c, QColor(76, 85, 118));
    // The band is taller than the fill artwork; its last row continues downwards.
    dc.drawImage(QRect(c.left() + 2, 0, c.width(), bitmapRows), fill);
    dc.drawImage(QRect(c.left() + 2, bitmapRows, c.width(), kBandHeight - bitmapRows), fill,
                 QRect(0, bitmapRows - 1, 1, 1));

    QFont font("DejaVu Sans");
    font.setPixelSize(kHeadingFontPixels);
    dc.setFont(font);
    dc.setPen(Qt::black);
    for (int logical = 0; logical < count(); ++logical) {
        if (isSectionHidden(logical))
            continue;
        const QRect r(sectionViewportPosition(logical), 0, sectionSize(logical), c.height());
        const int right = r.left() + r.width(); // one past the last column of the heading
        if (visualIndex(logical) == 0)
            dc.drawImage(r.left(), 0, ListBitmapImage(ListBitmap::HeaderFirstEdge));
        else
            dc.drawImage(r.left() + 1, 0, fill);
        dc.drawImage(QRect(r.left() + 2, 0, r.width() - 4, 1), fill);
        dc.drawImage(right - 2, 0, ListBitmapImage(ListBitmap::HeaderRightEdge));

        const QRect textRect = r.adjusted(2, 2, -2, -2);
        const QString text =
            model()->headerData(logical, Qt::Horizontal).toString().left(kMaxHeadingChars);
        dc.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine,
                    dc.fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
    }
}
