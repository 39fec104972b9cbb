/*
 * Hands a title-bar drag to the window system, or else keeps the mouse offset from which Follow
 * works out each new window position.
 */
#include "window_drag.h"

#include <QWidget>
#include <QWindow>

void WindowDrag::Begin(QWidget& window, const QPoint& globalPos) {
    QWindow* handle = window.windowHandle();
    if (handle != nullptr && handle->startSystemMove()) {
        return;
    }
    m_following = true;
    m_offset = globalPos - window.pos();
}

void WindowDrag::Follow(QWidget& window, const QPoint& globalPos) const {
    window.move(globalPos - m_offset);
}
