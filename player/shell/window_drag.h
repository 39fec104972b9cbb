// Moves a frameless window while the mouse drags its title bar: through the window
// system where it offers a move, else by following the mouse (Xvfb without a window
// manager, offscreen tests). UI thread only.
#pragma once

#include <QPoint>

class QWidget;

class WindowDrag {
public:
    // The left button went down on the title bar at `globalPos`.
    void Begin(QWidget& window, const QPoint& globalPos);
    // True while this drag moves the window itself; the mouse moves are then its own.
    bool IsFollowing() const { return m_following; }
    void Follow(QWidget& window, const QPoint& globalPos) const;
    void End() { m_following = false; }

private:
    bool m_following = false;
    QPoint m_offset; // the mouse relative to the window's top-left
};
