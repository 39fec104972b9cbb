/*
 * Describes the face and the displays to Qt's accessibility layer. Qt calls the installed factory
 * with a widget's class name and gets a FaceAccessible for the skin or a DisplayAccessible for a
 * display. FaceAccessible makes a FaceElementAccessible for an element when it is first asked for.
 * The interfaces read names, states and values from the widgets at each call, so no copy has to be
 * kept up to date.
 */
#include "player_accessibility.h"

#include "display_widget.h"
#include "face_value_elements.h"
#include "play_speed_text.h"
#include "player_keys.h"
#include "skin.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>

namespace {

// A display: its name, and what it shows as its value.
class DisplayAccessible : public QAccessibleWidget {
public:
    explicit DisplayAccessible(CDisplayWidget* display)
        : QAccessibleWidget(display, QAccessible::Indicator) {}

    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Value) {
            return QAccessibleWidget::text(kind);
        }
        // The cast holds because the constructor takes only a CDisplayWidget.
        return static_cast<const CDisplayWidget*>(widget())->ValueText();
    }
};

// One element of the face: a button, or a slider with its value.
class FaceElementAccessible : public QAccessibleInterface {
public:
    FaceElementAccessible(CSkin* skin, QString name) : m_skin(skin), m_name(std::move(name)) {}

    // An interface stays registered until the face's own interface is destroyed, so its element
    // may be gone from the skin by then; it then reports itself invalid.
    bool isValid() const override { return m_skin != nullptr && m_skin->HasElement(m_name); }
    // Elements are drawn by the skin and are no QObjects, so Qt can reach them only through the
    // parent and the registered id.
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(m_skin);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override {
        return m_skin->IsValueElement(m_name) ? QAccessible::Slider : QAccessible::Button;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.disabled = m_skin->IsDisabled(m_name);
        state.focusable = true;
        // Both tests are needed: the skin can have the focus with another element marked, or keep
        // its marked element while the focus is elsewhere.
        state.focused = m_skin->hasFocus() && m_skin->FocusedElement() == m_name;
        return state;
    }
    QRect rect() const override {
        const QRect local = m_skin->ToWidget(m_skin->ElementRect(m_name));
        // Accessibility rectangles are in screen coordinates. Only the corner is mapped, as
        // ToWidget has already given the size in widget pixels.
        return QRect(m_skin->mapToGlobal(local.topLeft()), local.size());
    }
    QString text(QAccessible::Text kind) const override {
        switch (kind) {
        case QAccessible::Name:
            return m_skin->ElementTitle(m_name);
        case QAccessible::Accelerator:
            return FaceElementKeys(m_name);
        case QAccessible::Value:
            // A button has no value, so the text stays empty.
            if (!m_skin->IsValueElement(m_name)) {
                return {};
            }
            // The speed is read out as its rate: a value of -1 gives "1/2x", not "-1".
            if (m_name == kSpeedControl) {
                return QString::fromStdString(PlaySpeedText(m_skin->Value(m_name)));
            }
            return QString::number(m_skin->Value(m_name));
        default:
            return {};
        }
    }

    const QString& Name() const { return m_name; }

private:
    CSkin* m_skin;
    QString m_name;
};

// The face: its elements are its children, in file order. Their interfaces are made once
// and registered, as Qt expects of interfaces without an object of their own.
class FaceAccessible : public QAccessibleWidget {
public:
    explicit FaceAccessible(CSkin* skin) : QAccessibleWidget(skin, QAccessible::ToolBar) {}
    // Registered interfaces belong to Qt's cache. Without this they would stay there, pointing to
    // a skin that is gone.
    ~FaceAccessible() override {
        for (const QAccessible::Id id : std::as_const(m_children)) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    int childCount() const override { return static_cast<int>(Skin()->ElementNames().size()); }
    // Makes the interface on the first request and finds it again by element name, not by index,
    // so an entry stays right if the order of the names changes. An index out of range gives null.
    QAccessibleInterface* child(int index) const override {
        const QStringList names = Skin()->ElementNames();
        if (index < 0 || index >= names.size()) {
            return nullptr;
        }
        const QString& name = names[index];
        if (!m_children.contains(name)) {
            // Registering hands the new interface over to Qt; only its id is kept here.
            m_children.insert(name, QAccessible::registerAccessibleInterface(
                                        new FaceElementAccessible(Skin(), name)));
        }
        return QAccessible::accessibleInterface(m_children.value(name));
    }
    // Any interface that is not a face element, null included, fails the cast and gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* element = dynamic_cast<const FaceElementAccessible*>(child);
        return element == nullptr ? -1 : Skin()->ElementNames().indexOf(element->Name());
    }
    QAccessibleInterface* focusChild() const override {
        if (!Skin()->hasFocus()) {
            return nullptr;
        }
        // With no element marked, indexOf gives -1 and child() turns that into null.
        return child(static_cast<int>(Skin()->ElementNames().indexOf(Skin()->FocusedElement())));
    }

private:
    CSkin* Skin() const { return static_cast<CSkin*>(widget()); }

    // Ids by element name; mutable because child() is const in Qt's interface but fills this as it
    // goes.
    mutable QHash<QString, QAccessible::Id> m_children;
};

// Null tells Qt that this factory does not handle the class, and Qt goes on looking. The casts
// below rely on className naming the object's own class or one of its bases.
QAccessibleInterface* PlayerAccessibleFactory(const QString& className, QObject* object) {
    QWidget* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    if (className == QLatin1String("CSkin")) {
        return new FaceAccessible(static_cast<CSkin*>(widget));
    }
    // Qt asks for each class of the object's, most derived first: every display is met here.
    if (className == QLatin1String("CDisplayWidget")) {
        return new DisplayAccessible(static_cast<CDisplayWidget*>(widget));
    }
    return nullptr;
}

} // namespace

void InstallPlayerAccessibility() {
    // The initialiser of a local static runs on the first call only, so later calls do nothing.
    static const bool installed = [] {
        QAccessible::installFactory(PlayerAccessibleFactory);
        return true;
    }();
    (void)installed;
}
