// Keyboard focus across the face. Tab and Shift+Tab step through the face's enabled
// elements, then the widgets added (the displays and the seek slider), in reading order
// (rows top to bottom, each left to right), wrapping at either end. A frame drawn over the
// face marks what has the focus. Escape (the main window's key) and any mouse press on the
// face drop the focus back to the window, where the window's own keys apply again.
//
// Threads: UI thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <vector>

class CSkin;
class QWidget;

class FaceFocusRing : public QObject {
    Q_OBJECT

public:
    // `window` holds the face and the widgets; the frame becomes its child.
    FaceFocusRing(QWidget* window, CSkin* skin);

    // A widget that takes part, with its place in face pixels.
    void AddWidget(QWidget* widget, const QRect& faceRect);

    // Moves the focus to the next (or previous) stop; from none, to the first (or last).
    void Step(bool forward);
    // Whether a face element or one of the widgets has the window's focus.
    bool HasFocus() const;
    // The window takes the focus back; nothing is marked.
    void Drop();
    // Puts the frame over the focused stop again (after the face moved or was scaled).
    void UpdateFrame();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A face element (by name) or a widget, with its place in face pixels.
    struct Stop {
        QString element;
        QWidget* widget = nullptr;
        QRect faceRect;
    };
    struct Member {
        QPointer<QWidget> widget;
        QRect faceRect;
    };

    std::vector<Stop> Stops() const;
    int CurrentIndex(const std::vector<Stop>& stops) const;
    const Member* FocusedMember() const;
    const Member* MemberOf(const QWidget* widget) const;
    void OnFocusChanged(QWidget* old);

    QWidget* m_window;
    CSkin* m_skin;
    std::vector<Member> m_members;
    QWidget* m_frame; // child of the window
    // A focused widget that was disabled (the slider during a seek, at a file's end):
    // its stop keeps the mark while the window keeps the keys, and gets the focus back
    // when enabled again, instead of Qt handing it to the face's next element.
    QPointer<QWidget> m_parked;
};
