// CSkin: the player's face. It loads a skin file (see skin_file.h), draws the
// face of the form "Player" with its buttons and value controls, and raises
// Click and ValueChanged when the user works them. A title bar area moves the
// window when dragged.
//
// On a screen too small for it the face is drawn smaller (SetScale): element rectangles
// and values stay in face pixels, the widget maps them and the mouse by the factor.
//
// Keyboard: one element at a time may hold the focus (the main window moves it with Tab);
// while the face has the keyboard focus, Space and Enter click a focused button and the
// arrow keys move a focused value. Every other key goes on to the parent.
//
// Files by job: skin.cpp (elements, the mouse and the keys), skin_loading.cpp,
// skin_painting.cpp; the arithmetic is skin_geometry.h and face_scale.h, the window move
// window_drag.h.
//
// Threads: UI thread only. The engine's calls (enable, set value) reach it
// through the main window, which hands them over to the UI thread.
#pragma once

#include "face_scale.h"
#include "skin_file.h"
#include "skin_geometry.h"
#include "window_drag.h"

#include <QPixmap>
#include <QPoint>
#include <QWidget>

#include <functional>
#include <vector>

class CSkin : public QWidget {
    Q_OBJECT

public:
    // The face size when no skin is loaded.
    static constexpr QSize kPlainFaceSize{1027, 748};
    static constexpr const char* kFormName = "Player";

    // Shows a failure to the user: message text and caption.
    using MessageHandler = std::function<void(const QString& text, const QString& caption)>;

    explicit CSkin(QWidget* parent = nullptr);
    ~CSkin() override;

    // Replaces the default message box (tests answer without windows).
    void SetMessageHandler(MessageHandler handler);

    // Loads "./player.skn", or, when that does not load, the copy installed beside
    // the program. 1 loaded, 0 failed: then the message "Could not load or apply
    // the skin." (caption "Error") and a plain face without elements.
    int LoadSkin();
    // The same over the given files, tried in order.
    int LoadSkin(const QStringList& paths);
    static QStringList DefaultSkinPaths();

    bool IsLoaded() const { return m_loaded; }
    // Names of the loaded form's elements, in file order.
    QStringList ElementNames() const;
    bool HasElement(const QString& name) const;
    QRect ElementRect(const QString& name) const;
    // Whether the element is a value (a slider) rather than a button.
    bool IsValueElement(const QString& name) const;
    // The element's tooltip, or its label, or its name: what it is called for the user.
    QString ElementTitle(const QString& name) const;

    // Enables or disables an element; false when there is no such element.
    bool EnableElement(const QString& name, bool enabled);
    // Whether the element is disabled; false for an unknown element.
    bool IsDisabled(const QString& name) const;
    // True when no skin is loaded, else when the element exists and is enabled.
    bool IsElementActive(const QString& name) const;
    // Sets a value element's value, clamped to its range. Raises no ValueChanged.
    bool SetValue(const QString& name, int value);
    // The value of a value element; 0 for any other name.
    int Value(const QString& name) const;

    // The face's own size, and the factor it is drawn at (1: its own size).
    QSize FaceSize() const { return m_faceSize; }
    double Scale() const { return m_scale; }
    // Draws the face at `factor` of its size; the widget takes the scaled size.
    void SetScale(double factor);
    // Face pixels to this widget's pixels and back.
    QRect ToWidget(const QRect& faceRect) const;
    QPoint ToFace(const QPointF& widgetPoint) const;

    // The element that takes the face's keys; empty for none. An unknown name clears it.
    // Screen readers learn of the change while the face has the keyboard focus.
    void SetFocusedElement(const QString& name);
    QString FocusedElement() const { return m_focused; }

signals:
    // The user clicked an enabled button element.
    void Click(const QString& name);
    // The user moved an enabled value element to a new value.
    void ValueChanged(const QString& name, int value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Element {
        SkinElement def;
        QPixmap image; // button strip, or the value element's thumb strip
        QPixmap track;
        bool enabled = true;
    };
    enum class Look { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };
    // Button images and value thumbs hold one frame per look, side by side.
    static constexpr int kStripLooks = 4;

    bool LoadFile(const QString& path);
    void ShowPlainFace();
    Element* Find(const QString& name);
    const Element* Find(const QString& name) const;
    Element* ElementAt(const QPoint& point);
    Look LookOf(const Element& element) const;
    void DrawButton(QPainter& painter, const Element& element) const;
    void DrawValue(QPainter& painter, const Element& element) const;
    static void DrawStripFrame(QPainter& painter, const QPixmap& strip, Look look, const QRect& to);
    static SkinTrack TrackOf(const Element& element);
    void MoveValue(Element& element, int value);
    void SetHover(const QString& name);
    void UpdateElement(const SkinElement& def);
    void AnnounceFocus();

    MessageHandler m_messageHandler;
    bool m_loaded = false;
    QPixmap m_background;
    QRect m_titleBar;
    QSize m_faceSize = kPlainFaceSize;
    double m_scale = 1.0;
    std::vector<Element> m_elements;

    QString m_hover;   // element under the mouse
    QString m_pressed; // element the left button went down on
    QString m_focused; // element that takes the keys
    int m_wheelEighths = 0; // wheel turn not yet a whole notch, in eighths of a degree
    WindowDrag m_windowDrag;
};
