/*
 * Runs a list scroll bar: it turns mouse input into scroll requests and the list's position back
 * into a thumb offset. The list owns the scroll position, and m_thumb is only a pixel copy that
 * SyncThumb refreshes. A press sets flags and may start the delay timer, which hands over to the
 * repeat timer. The release reads those flags to choose between a line, a page or nothing, and
 * clears them last. Geometry is computed along the bar, so one set of code serves both
 * orientations.
 */
#include "list_scroll_bar.h"

#include "offscreen_dc.h"

#include <QMouseEvent>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kRepeatDelayMs = 250;
constexpr int kRepeatIntervalMs = 50;
} // namespace

CListScrollBar::CListScrollBar(QWidget* parent, ScrollableList& list, const Axis& axis)
    : QWidget(parent), m_list(list), m_axis(axis), m_thumb(axis.thumbMin) {
    m_delay.setTimerType(Qt::PreciseTimer);
    m_delay.setInterval(kRepeatDelayMs);
    m_repeat.setTimerType(Qt::PreciseTimer);
    m_repeat.setInterval(kRepeatIntervalMs);
    connect(&m_delay, &QTimer::timeout, this, &CListScrollBar::OnDelayElapsed);
    connect(&m_repeat, &QTimer::timeout, this, &CListScrollBar::OnRepeat);
}

int CListScrollBar::Length() const {
    return m_axis.orientation == Qt::Horizontal ? width() : height();
}

int CListScrollBar::Along(const QPoint& point) const {
    return m_axis.orientation == Qt::Horizontal ? point.x() : point.y();
}

QRect CListScrollBar::AlongRect(int start, int length) const {
    if (m_axis.orientation == Qt::Horizontal)
        return QRect(start, 0, length, m_axis.hitDepth);
    return QRect(0, start, m_axis.hitDepth, length);
}

// Starts at 0 on the horizontal bar and at 11 on the vertical one, where the arrow sits below the
// top cap.
QRect CListScrollBar::BackArrowArea() const {
    return AlongRect(m_axis.endMargin - kArrowLength, kArrowLength);
}

QRect CListScrollBar::ForwardArrowArea() const {
    return AlongRect(Length() - m_axis.endMargin, kArrowLength);
}

QRect CListScrollBar::ThumbArea() const {
    return AlongRect(m_thumb, kThumbLength);
}

// The lower bound is applied last, so on a bar too short for the thumb thumbMin wins. A horizontal
// bar 200 long has its forward arrow at 174, and a thumb at 150 is moved back to 149, overlapping
// the arrow by one pixel.
int CListScrollBar::ClampThumb(int thumb) const {
    const int forwardArrow = Length() - m_axis.endMargin;
    if (thumb + kThumbLength > forwardArrow)
        thumb = forwardArrow - kThumbLength + 1;
    return std::max(thumb, m_axis.thumbMin);
}

void CListScrollBar::SyncThumb() {
    const int limit = m_list.ScrollLimit(m_axis.orientation);
    const int pos = m_list.ScrollPos(m_axis.orientation);
    int thumb = m_axis.thumbMin;
    if (limit > 0) {
        // With 275 pixels, 75 reserved and a limit of 100, a unit is 2 pixels; position 30 puts
        // the horizontal thumb at 25 + 60 = 85.
        const double pixelsPerUnit = double(Length() - m_axis.reserved) / limit;
        thumb += int(std::trunc(pos * pixelsPerUnit));
    }
    m_thumb = ClampThumb(thumb);
    update();
}

// Syncing after the call shows the position the list really took, for example at either end.
void CListScrollBar::Request(ScrollRequest request) {
    m_list.Scroll(m_axis.orientation, request);
    SyncThumb();
}

void CListScrollBar::paintEvent(QPaintEvent*) {
    COffscreenDC dc(this, rect());
    dc.fillRect(rect(), m_axis.fill);
    PaintBar(dc, m_list.ScrollLimit(m_axis.orientation) != 0);
}

void CListScrollBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // The press grabs the mouse until the release, as a capture would.
    const QPoint point = event->position().toPoint();
    if (ThumbArea().contains(point))
        m_dragging = true;
    if (ForwardArrowArea().contains(point)) {
        m_forwardPressed = true;
        m_delay.start();
    }
    if (BackArrowArea().contains(point)) {
        m_backPressed = true;
        m_delay.start();
    }
}

void CListScrollBar::OnDelayElapsed() {
    if (m_forwardPressed || m_backPressed) {
        // The delay timer is not single-shot; left running, it would restart the repeat timer at
        // every timeout.
        m_delay.stop();
        m_repeat.start();
    }
}

void CListScrollBar::OnRepeat() {
    if (m_forwardPressed)
        Request(ScrollRequest::LineForward);
    if (m_backPressed)
        Request(ScrollRequest::LineBack);
}

void CListScrollBar::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging)
        return QWidget::mouseMoveEvent(event);
    // The thumb's centre follows the pointer; the list follows the thumb.
    const int thumb = Along(event->position().toPoint()) - kThumbLength / 2;
    const int limit = m_list.ScrollLimit(m_axis.orientation);
    const int travel = Length() - m_axis.reserved;
    if (limit > 0 && travel > 0) {
        const double pixelsPerUnit = double(travel) / limit;
        // The list clamps its position to 0 .. limit, so clamping the target first
        // changes nothing but keeps the conversion to int in range.
        const double target =
            std::clamp(std::trunc((thumb - m_axis.thumbMin) / pixelsPerUnit), 0.0, double(limit));
        m_list.ScrollBy(m_axis.orientation, int(target) - m_list.ScrollPos(m_axis.orientation));
    }
    // During a drag the thumb stays under the pointer, even between two scroll positions; the
    // release snaps it to the list's position.
    m_thumb = ClampThumb(thumb);
    update();
}

void CListScrollBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    // Done before the hit tests below, since ThumbArea and the page direction both depend on
    // m_thumb.
    SyncThumb();
    m_delay.stop();
    m_repeat.stop();
    const QPoint point = event->position().toPoint();
    const bool onBack =
        BackArrowArea().contains(point) && (!m_axis.arrowNeedsPress || m_backPressed);
    const bool onForward =
        ForwardArrowArea().contains(point) && (!m_axis.arrowNeedsPress || m_forwardPressed);
    if (onBack)
        Request(ScrollRequest::LineBack);
    if (onForward)
        Request(ScrollRequest::LineForward);
    // A release that ends a drag asks for no page, wherever the pointer is. On a bar with
    // arrowNeedsPress, an arrow that was not pressed falls through to here.
    if (!onBack && !onForward && !ThumbArea().contains(point) && !m_dragging)
        Request(Along(point) > m_thumb ? ScrollRequest::PageForward : ScrollRequest::PageBack);
    m_forwardPressed = m_backPressed = m_dragging = false;
}
