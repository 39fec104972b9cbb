/*
 * Moves the keyboard focus along a list of stops that is rebuilt at each step from the skin's
 * elements and the widgets given to AddWidget. Focus changes come in through
 * QApplication::focusChanged, mouse presses and enabled changes through the event filter on the
 * skin and the added widgets. These paths end in UpdateFrame, which works out the frame's place
 * afresh from the current focus. A widget disabled while focused is held in m_parked, which the
 * lookups treat as the focused stop.
 */
#include "face_focus_ring.h"

#include "skin.h"
#include "skin_geometry.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace {

// How far the frame stands out of what it marks, in window pixels.
constexpr int kFrameMargin = 3;

// A bright line on a dark one: visible on the dark face and on the light displays.
class FocusFrame : public QWidget {
public:
    explicit FocusFrame(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half of the 3 pixel pen lies outside the box it draws, so an inset of 1.5 keeps the
        // whole line inside the widget.
        const QRectF box = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
        painter.setPen(QPen(QColor(0, 0, 0, 170), 3));
        painter.drawRoundedRect(box, 4, 4);
        painter.setPen(QPen(QColor(255, 190, 40), 1.5));
        painter.drawRoundedRect(box, 4, 4);
    }
};

} // namespace

FaceFocusRing::FaceFocusRing(QWidget* window, CSkin* skin)
    : QObject(window), m_window(window), m_skin(skin), m_frame(new FocusFrame(window)) {
    m_skin->installEventFilter(this);
    // The signal covers the whole application; a change that concerns no added widget only places
    // the frame again.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget* old, QWidget*) { OnFocusChanged(old); });
}

void FaceFocusRing::AddWidget(QWidget* widget, const QRect& faceRect) {
    m_members.push_back({widget, faceRect});
    widget->installEventFilter(this);
}

// Losing the focus while disabled tells a widget that Qt took the focus from apart from one the
// user left. m_parked is set before setFocus, because setFocus raises focusChanged again and that
// nested call must already find the parked stop when it places the frame.
void FaceFocusRing::OnFocusChanged(QWidget* old) {
    if (old != nullptr && !old->isEnabled() && MemberOf(old) != nullptr) {
        m_parked = old;
        m_skin->SetFocusedElement({});
        m_window->setFocus(Qt::OtherFocusReason);
    }
    UpdateFrame();
}

// A destroyed widget leaves a null entry behind. The null test keeps a null argument, as from a
// window without a focus widget, from matching it.
const FaceFocusRing::Member* FaceFocusRing::MemberOf(const QWidget* widget) const {
    for (const Member& member : m_members) {
        if (member.widget != nullptr && member.widget == widget) {
            return &member;
        }
    }
    return nullptr;
}

std::vector<FaceFocusRing::Stop> FaceFocusRing::Stops() const {
    std::vector<Stop> all;
    for (const QString& name : m_skin->ElementNames()) {
        if (!m_skin->IsDisabled(name)) {
            all.push_back({name, nullptr, m_skin->ElementRect(name)});
        }
    }
    for (const Member& member : m_members) {
        // The parked widget stays in the list although disabled, so that Step can count from its
        // place.
        if (member.widget != nullptr && (member.widget->isEnabled() || member.widget == m_parked)) {
            all.push_back({{}, member.widget, member.faceRect});
        }
    }
    std::vector<QRect> rects;
    for (const Stop& stop : all) {
        rects.push_back(stop.faceRect);
    }
    std::vector<Stop> ordered;
    // ReadingOrder gives indexes into rects, which must therefore stay parallel to `all`.
    for (const int index : ReadingOrder(rects)) {
        ordered.push_back(all[index]);
    }
    return ordered;
}

// The index of the stop that has the focus, or -1 for none. A parked widget counts as focused
// here, though the window holds the focus. For a face element the skin must have the focus and
// name that element.
int FaceFocusRing::CurrentIndex(const std::vector<Stop>& stops) const {
    const QWidget* focused = m_parked != nullptr ? m_parked.data() : m_window->focusWidget();
    for (std::size_t index = 0; index < stops.size(); ++index) {
        const Stop& stop = stops[index];
        const bool current = stop.widget != nullptr
                                 ? stop.widget == focused
                                 : focused == m_skin && m_skin->FocusedElement() == stop.element;
        if (current) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

void FaceFocusRing::Step(bool forward) {
    const std::vector<Stop> stops = Stops();
    if (stops.empty()) {
        return;
    }
    const int count = static_cast<int>(stops.size());
    const int current = CurrentIndex(stops);
    // Backward adds count - 1 instead of subtracting 1, so the sum never goes negative. With 5
    // stops, back from 0 is (0 + 4) % 5 = 4, and forward from 4 is (4 + 1) % 5 = 0.
    int next =
        current < 0 ? (forward ? 0 : count - 1) : (current + (forward ? 1 : count - 1)) % count;
    // The parked widget is disabled and cannot take the focus, so a step must not end on it.
    if (stops[next].widget != nullptr && stops[next].widget == m_parked) {
        if (count == 1) {
            return; // the parked stop is the only one
        }
        next = (next + (forward ? 1 : count - 1)) % count;
    }
    // Left set, it would make CurrentIndex go on counting from the parked stop at the next step.
    m_parked = nullptr;
    const Stop& stop = stops[next];
    if (stop.widget != nullptr) {
        m_skin->SetFocusedElement({});
        stop.widget->setFocus(Qt::TabFocusReason);
    } else {
        // The face takes the focus first, so that screen readers hear of the element.
        m_skin->setFocus(Qt::TabFocusReason);
        m_skin->SetFocusedElement(stop.element);
    }
    UpdateFrame();
}

// The parked widget counts only while the window itself holds the focus; once another widget has
// it, that one is looked up.
const FaceFocusRing::Member* FaceFocusRing::FocusedMember() const {
    const QWidget* focused = m_window->focusWidget();
    if (m_parked != nullptr && focused == m_window) {
        return MemberOf(m_parked);
    }
    return MemberOf(focused);
}

bool FaceFocusRing::HasFocus() const {
    const QWidget* focused = m_window->focusWidget();
    return (focused == m_skin && !m_skin->FocusedElement().isEmpty()) || FocusedMember() != nullptr;
}

// The park must be cleared too: with the focus on the window, FocusedMember would otherwise still
// report the parked widget and the frame would stay.
void FaceFocusRing::Drop() {
    m_parked = nullptr;
    m_skin->SetFocusedElement({});
    m_window->setFocus(Qt::OtherFocusReason);
    UpdateFrame();
}

void FaceFocusRing::UpdateFrame() {
    QRect marked;
    if (m_window->focusWidget() == m_skin && !m_skin->FocusedElement().isEmpty()) {
        // ToWidget gives the skin's own pixels; adding the skin's position turns them into the
        // window's, where the frame lives.
        marked = m_skin->ToWidget(m_skin->ElementRect(m_skin->FocusedElement()))
                     .translated(m_skin->pos());
    } else if (const Member* member = FocusedMember()) {
        marked = member->widget->geometry();
    }
    // Still the default, null rectangle when neither an element nor a widget has the focus.
    if (marked.isNull()) {
        m_frame->hide();
        return;
    }
    // Grows by 3 pixels on each side: a 300 x 20 widget gets a 306 x 26 frame. It is raised so
    // that sibling widgets do not cover it.
    m_frame->setGeometry(marked.adjusted(-kFrameMargin, -kFrameMargin, kFrameMargin, kFrameMargin));
    m_frame->raise();
    m_frame->show();
    m_frame->update();
}

bool FaceFocusRing::eventFilter(QObject* watched, QEvent* event) {
    // A click on the face is the mouse's way: the keyboard's mark goes.
    if (event->type() == QEvent::MouseButtonPress && HasFocus()) {
        Drop();
    }
    // The parked widget enabled again takes the focus back, unless it went elsewhere.
    if (event->type() == QEvent::EnabledChange && watched == m_parked && m_parked->isEnabled()) {
        QWidget* parked = m_parked;
        m_parked = nullptr;
        // The focus still on the window means nobody moved it since the widget was parked.
        if (m_window->focusWidget() == m_window) {
            parked->setFocus(Qt::TabFocusReason);
        }
        UpdateFrame();
    }
    // The events are only observed: the base class returns false, so a press still reaches its
    // target after Drop.
    return QObject::eventFilter(watched, event);
}
