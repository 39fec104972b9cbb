// CSkin: its elements (find, enable, values) and what the mouse and the keys do on them.
#include "skin.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

// Mouse tracking delivers moves with no button held, which the hover look depends on.
// WA_OpaquePaintEvent stops Qt from clearing the widget before a paint, so paintEvent must cover
// the whole face itself. With TabFocus a click on the face doesn't take the keyboard focus.
CSkin::CSkin(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(kPlainFaceSize);
}

CSkin::~CSkin() = default;

void CSkin::SetScale(double factor) {
    m_scale = factor;
    setFixedSize(face_scale::ToWidget(m_faceSize, m_scale));
    // Two close factors can round to the same widget size, and then the resize alone would bring
    // no repaint.
    update();
}

QRect CSkin::ToWidget(const QRect& faceRect) const {
    return face_scale::ToWidget(faceRect, m_scale);
}

QPoint CSkin::ToFace(const QPointF& widgetPoint) const {
    return face_scale::ToFace(widgetPoint, m_scale);
}

void CSkin::UpdateElement(const SkinElement& def) {
    // One pixel more each side: the scaled edges are rounded.
    update(ToWidget(def.rect).adjusted(-1, -1, 1, 1));
}

void CSkin::SetFocusedElement(const QString& name) {
    // An unknown name becomes empty here, so m_focused named an existing element when it was set.
    // keyPressEvent still looks it up again at each key.
    const QString focused = Find(name) != nullptr ? name : QString();
    if (focused == m_focused) {
        return;
    }
    m_focused = focused;
    AnnounceFocus();
}

// Tells assistive tools which element now has the focus; m_focused must already hold the new name.
// The child index is the element's place in ElementNames, so the face's accessible interface has
// to number its children in that same order.
void CSkin::AnnounceFocus() {
    if (m_focused.isEmpty() || !hasFocus() || !QAccessible::isActive()) {
        return;
    }
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(this);
    QAccessibleInterface* element =
        face != nullptr ? face->child(static_cast<int>(ElementNames().indexOf(m_focused)))
                        : nullptr;
    if (element != nullptr) {
        QAccessibleEvent event(element, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

void CSkin::SetMessageHandler(MessageHandler handler) {
    m_messageHandler = std::move(handler);
}

QStringList CSkin::ElementNames() const {
    QStringList names;
    for (const Element& element : m_elements) {
        names.append(element.def.name);
    }
    return names;
}

bool CSkin::HasElement(const QString& name) const {
    return Find(name) != nullptr;
}

QRect CSkin::ElementRect(const QString& name) const {
    const Element* element = Find(name);
    return element != nullptr ? element->def.rect : QRect();
}

bool CSkin::IsValueElement(const QString& name) const {
    const Element* element = Find(name);
    return element != nullptr && element->def.kind == SkinElementKind::Value;
}

QString CSkin::ElementTitle(const QString& name) const {
    const Element* element = Find(name);
    if (element == nullptr) {
        return {};
    }
    if (!element->def.tooltip.isEmpty()) {
        return element->def.tooltip;
    }
    return element->def.label.isEmpty() ? element->def.name : element->def.label;
}

bool CSkin::EnableElement(const QString& name, bool enabled) {
    Element* element = Find(name);
    if (element == nullptr) {
        return false;
    }
    if (element->enabled != enabled) {
        element->enabled = enabled;
        // Dropping the press ends a value drag, since mouseMoveEvent follows m_pressed without
        // looking at `enabled`. It also means that enabling the button again before the mouse is
        // released brings no click.
        if (!enabled && m_pressed == name) {
            m_pressed.clear();
        }
        UpdateElement(element->def);
    }
    return true;
}

bool CSkin::IsDisabled(const QString& name) const {
    const Element* element = Find(name);
    return element != nullptr && !element->enabled;
}

bool CSkin::IsElementActive(const QString& name) const {
    if (!m_loaded) {
        return true;
    }
    const Element* element = Find(name);
    return element != nullptr && element->enabled;
}

bool CSkin::SetValue(const QString& name, int value) {
    Element* element = Find(name);
    if (element == nullptr || element->def.kind != SkinElementKind::Value) {
        return false;
    }
    // An out-of-range value is not a failure: 130 on a 0 to 100 range is stored as 100 and the
    // call still returns true.
    element->def.value = std::clamp(value, element->def.minimum, element->def.maximum);
    UpdateElement(element->def);
    return true;
}

int CSkin::Value(const QString& name) const {
    const Element* element = Find(name);
    // A slider can really stand at 0, so callers that must tell that from a wrong name need
    // IsValueElement.
    return element != nullptr && element->def.kind == SkinElementKind::Value ? element->def.value
                                                                             : 0;
}

CSkin::Element* CSkin::Find(const QString& name) {
    // The cast only takes back the const that as_const added to reach the other overload.
    return const_cast<Element*>(std::as_const(*this).Find(name));
}

// Case is ignored, and ParseSkin refuses names that differ only by case, so the first match is the
// only one in a parsed form. An empty name finds nothing, which callers use for "none". The
// pointer leads into m_elements and must not be kept across a change of that vector.
const CSkin::Element* CSkin::Find(const QString& name) const {
    for (const Element& element : m_elements) {
        if (element.def.name.compare(name, Qt::CaseInsensitive) == 0) {
            return &element;
        }
    }
    return nullptr;
}

// Finds disabled elements too, so callers test `enabled` themselves. The point is in face pixels,
// like the rectangles.
CSkin::Element* CSkin::ElementAt(const QPoint& point) {
    const int index =
        TopmostAt(m_elements, point, [](const Element& element) { return element.def.rect; });
    return index < 0 ? nullptr : &m_elements[index];
}

SkinTrack CSkin::TrackOf(const Element& element) {
    const QRect& rect = element.def.rect;
    // Sizes in face pixels, whatever the density of the artwork.
    const QSize strip = element.image.deviceIndependentSize().toSize();
    // Without artwork the thumb is 12 wide and 4 less than the element's height, but at least 1: a
    // 20 pixel high element gets 12x16. With artwork it is one of the strip's frames: a strip 160
    // pixels wide at pixel ratio 2 counts as 80, so a frame is 20 wide.
    const QSize thumb = element.image.isNull() ? QSize(12, std::max(rect.height() - 4, 1))
                                               : QSize(strip.width() / kStripLooks, strip.height());
    return SkinTrack{rect, element.def.minimum, element.def.maximum, thumb};
}

// The way for values the user changes, by mouse, wheel or keys; SetValue is the silent one. At the
// end of the range the clamped value equals the old one, so a further step emits nothing. The
// value is stored before the signal, so a slot that calls Value reads the new one.
void CSkin::MoveValue(Element& element, int value) {
    value = std::clamp(value, element.def.minimum, element.def.maximum);
    if (value == element.def.value) {
        return;
    }
    element.def.value = value;
    UpdateElement(element.def);
    emit ValueChanged(element.def.name, value);
}

void CSkin::SetHover(const QString& name) {
    if (name == m_hover) {
        return;
    }
    // Both the element left and the one entered change their look. update() only schedules the
    // paint, so m_hover may be set after it.
    for (const QString& changed : {m_hover, name}) {
        if (const Element* element = Find(changed)) {
            UpdateElement(element->def);
        }
    }
    m_hover = name;
    setCursor(name.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void CSkin::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint point = ToFace(event->position());
    if (Element* element = ElementAt(point)) {
        if (element->enabled) {
            m_pressed = element->def.name;
            UpdateElement(element->def);
            if (element->def.kind == SkinElementKind::Value) {
                // A press anywhere on the track moves the value there at once, and later moves go
                // on from it as a drag.
                MoveValue(*element, SkinValueAt(TrackOf(*element), point.x(), element->def.value));
            }
        }
        // A disabled element also ends the press here, so one lying over the title bar doesn't
        // start a window move.
        return;
    }
    if (m_titleBar.contains(point)) {
        m_windowDrag.Begin(*window(), event->globalPosition().toPoint());
    }
}

void CSkin::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = ToFace(event->position());
    if (m_windowDrag.IsFollowing()) {
        // Global coordinates are used because the widget moves along with the window, which would
        // shift local ones.
        m_windowDrag.Follow(*window(), event->globalPosition().toPoint());
        return;
    }
    const Element* over = ElementAt(point);
    SetHover(over != nullptr && over->enabled ? over->def.name : QString());
    // The dragged value is found by name, not by what lies under the mouse, and only x counts, so
    // the drag goes on when the pointer slips above or below the element.
    if (Element* pressed = Find(m_pressed);
        pressed && pressed->def.kind == SkinElementKind::Value) {
        MoveValue(*pressed, SkinValueAt(TrackOf(*pressed), point.x(), pressed->def.value));
    }
}

void CSkin::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_windowDrag.End();
    // The press is copied and cleared before Click is emitted, so a slot runs with no press
    // pending and the repaint shows the button released. A release outside the button's rectangle
    // clicks nothing.
    const QString pressed = m_pressed;
    m_pressed.clear();
    const Element* element = Find(pressed);
    if (element == nullptr) {
        return;
    }
    UpdateElement(element->def);
    if (element->def.kind == SkinElementKind::Button && element->enabled &&
        element->def.rect.contains(ToFace(event->position()))) {
        emit Click(pressed);
    }
}

void CSkin::wheelEvent(QWheelEvent* event) {
    Element* element = ElementAt(ToFace(event->position()));
    if (element == nullptr || !element->enabled || element->def.kind != SkinElementKind::Value) {
        event->ignore();
        return;
    }
    const int step = SkinWheelStep(element->def.minimum, element->def.maximum);
    // A touchpad sends fractions of a notch: they add up to whole ones.
    m_wheelEighths += event->angleDelta().y();
    // One notch is 120 eighths of a degree. Three events of 50 add up to 150: one notch, with 30
    // kept for the next event. Division rounds toward zero, so -150 gives -1 and keeps -30.
    const int notches = m_wheelEighths / 120;
    m_wheelEighths -= notches * 120;
    MoveValue(*element, element->def.value + notches * step);
}

void CSkin::keyPressEvent(QKeyEvent* event) {
    Element* element = Find(m_focused);
    // A key held with a modifier such as Ctrl is ignored here, which lets Qt offer it to the
    // parent.
    if (element == nullptr || !element->enabled || event->modifiers() != Qt::NoModifier) {
        event->ignore();
        return;
    }
    const int key = event->key();
    if (element->def.kind == SkinElementKind::Button &&
        (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        emit Click(element->def.name);
        return;
    }
    if (element->def.kind == SkinElementKind::Value) {
        const int step = SkinWheelStep(element->def.minimum, element->def.maximum);
        if (key == Qt::Key_Right || key == Qt::Key_Up) {
            MoveValue(*element, element->def.value + step);
            return;
        }
        if (key == Qt::Key_Left || key == Qt::Key_Down) {
            MoveValue(*element, element->def.value - step);
            return;
        }
    }
    event->ignore();
}

void CSkin::leaveEvent(QEvent* event) {
    // No moves arrive once the mouse is outside, so without this the last element would keep its
    // hover look.
    SetHover({});
    QWidget::leaveEvent(event);
}

bool CSkin::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const Element* element = ElementAt(ToFace(help->pos()));
        if (element != nullptr && !element->def.tooltip.isEmpty()) {
            QToolTip::showText(help->globalPos(), element->def.tooltip, this,
                               ToWidget(element->def.rect));
        } else {
            QToolTip::hideText();
        }
        // Also reached where there is no tooltip: the old one is hidden and the request goes no
        // further.
        return true;
    }
    return QWidget::event(event);
}
