/*
 * Shows and edits a playback position, taking updates from other threads and seeks from the mouse
 * and keyboard. The setters merge their values into m_pending under a mutex, and Schedule has
 * ApplyPending put them into the slider on its own thread. A drag moves only the thumb; Released
 * is emitted once, when the button comes up. m_mouseDown says that a press is being followed,
 * while m_dragging blocks incoming positions and outlasts the release.
 */
#include "seek_slider.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>
#include <QThread>
#include <QToolTip>
#include <algorithm>

namespace {

// The slider's own background around the channel.
const QColor kBackground(100, 100, 100);

} // namespace

CSeekSlider::CSeekSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    // With Qt::TabFocus a click does not give the slider the focus, so its arrow keys work only
    // after it was reached by Tab.
    setFocusPolicy(Qt::TabFocus);
    setEnabled(false);
    setMinimumHeight(seek_slider::kThumbMaxHeight + 4);
}

void CSeekSlider::SetRange(int minimum, int maximum) {
    {
        std::lock_guard lock(m_mutex);
        m_pending.hasRange = true;
        m_pending.minimum = minimum;
        m_pending.maximum = maximum;
    }
    Schedule();
}

void CSeekSlider::SetPos(int position) {
    // Checked here and again in ApplyPending, as a press may begin while a stored position waits
    // in the queue.
    if (m_dragging) {
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_pending.hasPosition = true;
        m_pending.position = position;
    }
    Schedule();
}

void CSeekSlider::Enable(bool enabled) {
    // Only disabling ends the hold on incoming positions; enabling leaves m_dragging as it is.
    if (!enabled) {
        m_dragging = false;
    }
    {
        std::lock_guard lock(m_mutex);
        m_pending.hasEnabled = true;
        m_pending.enabled = enabled;
    }
    Schedule();
}

void CSeekSlider::ResetAndDisable() {
    // Marks a press begun before this call as outdated; DragStillLive compares the count with the
    // one saved at the press.
    ++m_fileEnds;
    m_dragging = false;
    {
        // Position and state are stored under one lock, so ApplyPending cannot pick up one without
        // the other.
        std::lock_guard lock(m_mutex);
        m_pending.hasPosition = true;
        m_pending.position = 0;
        m_pending.hasEnabled = true;
        m_pending.enabled = false;
    }
    Schedule();
}

void CSeekSlider::Schedule() {
    if (QThread::currentThread() == thread()) {
        ApplyPending();
        return;
    }
    // One queued call is enough for several updates, since it takes whatever is pending when it
    // runs.
    if (m_applyQueued.exchange(true)) {
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the values are taken, so an update arriving later queues a new call.
            // Cleared afterwards, an update stored in between could be left waiting.
            m_applyQueued = false;
            ApplyPending();
        },
        Qt::QueuedConnection);
}

void CSeekSlider::ApplyPending() {
    Pending p;
    {
        // The lock covers only the copy and the reset. Holding it during the slider calls below
        // would deadlock if one of them led back into a setter.
        std::lock_guard lock(m_mutex);
        p = m_pending;
        m_pending = {};
    }
    // The range goes first because QSlider clamps the value to it: with 0..100 growing to 0..5000,
    // position 3000 set too early would become 100. The enabled state precedes the position
    // because disabling clears m_dragging, which would block it.
    if (p.hasRange) {
        setRange(p.minimum, p.maximum);
    }
    if (p.hasEnabled) {
        setEnabled(p.enabled);
    }
    if (p.hasPosition && !m_dragging) {
        setValue(p.position);
    }
}

// Bypasses m_pending and touches the widget directly, so it belongs on the widget's thread, unlike
// the setters above.
void CSeekSlider::SetMarks(std::vector<SliderMark> marks, QString legend) {
    m_marks = std::move(marks);
    m_legend = std::move(legend);
    update();
}

bool CSeekSlider::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) {
        return QSlider::event(event);
    }
    auto* help = static_cast<QHelpEvent*>(event);
    // Built in the order of m_marks, so the indexes from TicksAt serve for both.
    std::vector<int> positions;
    for (const SliderMark& mark : m_marks) {
        positions.push_back(mark.position);
    }
    const seek_slider::Layout layout = CurrentLayout();
    const std::vector<std::size_t> near = layout.TicksAt(positions, help->pos());
    if (near.empty()) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    QStringList texts;
    for (std::size_t index : near) {
        texts << m_marks[index].toolTip;
    }
    if (!m_legend.isEmpty()) {
        texts << m_legend;
    }
    // Qt hides the tip once the pointer leaves the rectangle passed here, the tick of the first
    // mark found.
    QToolTip::showText(help->globalPos(), texts.join(QStringLiteral("<br>")), this,
                       layout.Tick(m_marks[near.front()].position));
    return true;
}

seek_slider::Layout CSeekSlider::CurrentLayout() const {
    return {width(), height(), minimum(), maximum()};
}

void CSeekSlider::paintEvent(QPaintEvent*) {
    const seek_slider::Layout layout = CurrentLayout();
    QPainter p(this);
    p.fillRect(rect(), kBackground);

    const QRect channel = layout.Channel();
    p.fillRect(channel, Qt::white);
    const QColor topLeft(150, 150, 150);
    const QColor bottomRight(192, 192, 192);
    // The top and left edges stop one pixel short, leaving the shared corners to the lighter
    // edges. QRect's right() and bottom() are the last pixels inside, so those edges lie within
    // the channel.
    p.fillRect(channel.left(), channel.top(), channel.width() - 1, 1, topLeft);
    p.fillRect(channel.left(), channel.top(), 1, channel.height() - 1, topLeft);
    p.fillRect(channel.left(), channel.bottom(), channel.width(), 1, bottomRight);
    p.fillRect(channel.right(), channel.top(), 1, channel.height(), bottomRight);

    for (const SliderMark& mark : m_marks) {
        p.fillRect(layout.Tick(mark.position), mark.colour);
    }

    const QRect thumb = layout.Thumb(value());
    if (thumb.isEmpty()) {
        return;
    }
    p.fillRect(thumb, Qt::white);
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    // A one-pixel outline covers one pixel more than the rectangle's size, hence the reduction: a
    // thumb 10 wide is drawn with width 9.
    p.drawRect(thumb.adjusted(0, 0, -1, -1));
}

void CSeekSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_dragging = true;
    m_mouseDown = true;
    m_pressFileEnds = m_fileEnds;
    const seek_slider::Layout layout = CurrentLayout();
    const QRect thumb = layout.Thumb(value());
    const int x = event->position().toPoint().x();
    if (thumb.contains(event->position().toPoint())) {
        // Keeps the thumb from jumping when it is gripped off centre: gripped at 53 with its
        // centre at 50, the offset is 3, and moving to 63 asks for the position at 60. A press
        // elsewhere brings the thumb to the pointer.
        m_grabOffset = x - thumb.center().x();
    } else {
        m_grabOffset = 0;
        setValue(layout.PositionAt(x));
    }
    event->accept();
}

// Also drops the press when it is outdated, so later moves and the release are ignored and emit no
// seek.
bool CSeekSlider::DragStillLive() {
    if (m_mouseDown && m_pressFileEnds != m_fileEnds) {
        m_mouseDown = false;
    }
    return m_mouseDown;
}

void CSeekSlider::mouseMoveEvent(QMouseEvent* event) {
    if (!DragStillLive()) {
        event->ignore();
        return;
    }
    setValue(CurrentLayout().PositionAt(event->position().toPoint().x() - m_grabOffset));
    event->accept();
}

void CSeekSlider::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !DragStillLive()) {
        event->ignore();
        return;
    }
    // m_dragging is left set, so SetPos goes on discarding positions after the release until
    // something clears it.
    m_mouseDown = false;
    setValue(CurrentLayout().PositionAt(event->position().toPoint().x() - m_grabOffset));
    event->accept();
    emit Released(value());
}

void CSeekSlider::wheelEvent(QWheelEvent* event) {
    event->ignore(); // a wheel turn would move the thumb without a seek
}

void CSeekSlider::keyPressEvent(QKeyEvent* event) {
    // Focused, the slider takes the keys that move a slider: the arrows by a hundredth of
    // the recording, Page Up and Page Down by a tenth, each a seek as a release is. The
    // others (and every key while it is not focused) are the player's.
    const int range = maximum() - minimum();
    int move = 0;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        // At least one unit, so short ranges still move: a range of 5000 steps by 50, a range of
        // 50 by 1 instead of 0.
        move = -std::max(1, range / 100);
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        move = std::max(1, range / 100);
        break;
    case Qt::Key_PageDown:
        move = -std::max(1, range / 10);
        break;
    case Qt::Key_PageUp:
        move = std::max(1, range / 10);
        break;
    default:
        break;
    }
    // The keypad only says where the key is.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // Keys are also refused during a mouse drag, whose grab offset and final seek they would
    // disturb.
    if (move == 0 || !plain || !isEnabled() || m_mouseDown) {
        event->ignore();
        return;
    }
    // At either end the value stays the same, yet Released is still emitted.
    setValue(std::clamp(value() + move, minimum(), maximum()));
    event->accept();
    emit Released(value());
}

void CSeekSlider::changeEvent(QEvent* event) {
    // Catches disabling by whatever route, including a disabled parent, so no press survives into
    // the next time the slider is enabled.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        m_dragging = false;
        m_mouseDown = false;
    }
    QSlider::changeEvent(event);
}
