/*
 * Keeps the scroll state in the view's own hidden bars and lets the two skinned bars drive and
 * follow it. A request from a skinned bar changes the hidden bar, whose valueChanged signal then
 * calls SyncThumb, so keys, wheel and skinned bars share one path. AttachScrollBars has to run
 * before PlaceScrollBars, which uses both bar pointers unchecked.
 */
#include "skin_list_ctrl.h"

#include "list_h_scroll.h"
#include "list_v_scroll.h"
#include "skin_header_ctrl.h"

#include <QEvent>
#include <QScrollBar>

namespace {
constexpr int kBarThickness = 12;
}

CSkinListCtrl::CSkinListCtrl(QWidget* parent)
    : QTreeWidget(parent), m_header(new CSkinHeaderCtrl(this)) {
    setHeader(m_header);
    // Sorting is the owner's business; switching the view's own off also makes the
    // headings unclickable, so that comes first.
    setSortingEnabled(false);
    m_header->setSectionsClickable(true);
    m_header->setStretchLastSection(false);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    SetHorizontalLine();
}

void CSkinListCtrl::SetHorizontalLine() {
    // A line to the side is one average character, not the view's own wide default.
    horizontalScrollBar()->setSingleStep(fontMetrics().averageCharWidth());
}

// The average character width depends on the font, so the step is worked out again after a font
// change.
void CSkinListCtrl::changeEvent(QEvent* event) {
    QTreeWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        SetHorizontalLine();
}

void CSkinListCtrl::AttachScrollBars() {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QWidget* owner = parentWidget();
    m_vbar = new CListVScroll(owner, *this);
    m_hbar = new CListHScroll(owner, *this);
    m_vbar->show();
    m_hbar->show();
    // Keep the thumbs on the list's position however it scrolls (keys, wheel, filling).
    for (auto [own, bar] : {std::pair<QScrollBar*, CListScrollBar*>{verticalScrollBar(), m_vbar},
                            {horizontalScrollBar(), m_hbar}}) {
        connect(own, &QScrollBar::valueChanged, bar, &CListScrollBar::SyncThumb);
        connect(own, &QScrollBar::rangeChanged, bar, &CListScrollBar::SyncThumb);
    }
    PlaceScrollBars();
}

void CSkinListCtrl::PlaceScrollBars() {
    const QRect r = geometry();
    // geometry() is in the parent's coordinates, which suits bars that are the parent's children.
    // A 200 x 100 list at (10, 20) gets a vertical bar at (210, 20), 12 x 112, reaching down over
    // the corner, and a horizontal one at (10, 120), 201 x 12, overlapping it by one column.
    m_vbar->setGeometry(r.x() + r.width(), r.y(), kBarThickness, r.height() + kBarThickness);
    m_hbar->setGeometry(r.x(), r.y() + r.height(), r.width() + 1, kBarThickness);
    m_hbar->SyncThumb();
    m_vbar->SyncThumb();
}

QScrollBar* CSkinListCtrl::OwnBar(Qt::Orientation orientation) const {
    return orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
}

int CSkinListCtrl::ScrollPos(Qt::Orientation orientation) const {
    return OwnBar(orientation)->value();
}

int CSkinListCtrl::ScrollLimit(Qt::Orientation orientation) const {
    return OwnBar(orientation)->maximum();
}

void CSkinListCtrl::Scroll(Qt::Orientation orientation, ScrollRequest request) {
    // Indexed by the numeric value of ScrollRequest, so the order here must match that
    // enumeration: step back, step on, page back, page on.
    static constexpr QAbstractSlider::SliderAction kActions[] = {
        QAbstractSlider::SliderSingleStepSub, QAbstractSlider::SliderSingleStepAdd,
        QAbstractSlider::SliderPageStepSub, QAbstractSlider::SliderPageStepAdd};
    OwnBar(orientation)->triggerAction(kActions[int(request)]);
}

// The distance is in rows vertically and in pixels horizontally. setValue clamps to the bar's
// range, so overshooting stops at the end.
void CSkinListCtrl::ScrollBy(Qt::Orientation orientation, int distance) {
    QScrollBar* bar = OwnBar(orientation);
    bar->setValue(bar->value() + distance);
}
