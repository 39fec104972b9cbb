// A repaint request that any thread may make: the first request queues one call to
// update() on the widget's thread, further requests before it has run are folded
// into it. The widget's thread paints; other threads never touch the widget.
#pragma once

#include <QMetaObject>
#include <QWidget>
#include <atomic>

class QueuedRepaint {
public:
    explicit QueuedRepaint(QWidget* widget) : m_widget(widget) {}
    QueuedRepaint(const QueuedRepaint&) = delete;
    QueuedRepaint& operator=(const QueuedRepaint&) = delete;

    // Any thread. The queued call is dropped if the widget is destroyed first.
    void Request() {
        if (m_pending.exchange(true)) {
            return;
        }
        QMetaObject::invokeMethod(
            m_widget,
            [this] {
                m_pending = false;
                m_widget->update();
            },
            Qt::QueuedConnection);
    }

private:
    QWidget* m_widget;
    std::atomic<bool> m_pending{false};
};
