/*
 * Waits in a nested event loop, which a timer ends once the thread reports that it has finished,
 * and then joins it.
 */
#include "playback_joiner.h"

#include "playlist.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace {

// How often the wait looks whether the thread has returned.
constexpr int kPollMs = 5;

} // namespace

void PlaybackJoiner::AwaitEnd() {
    if (!m_thread.IsFinished()) {
        QEventLoop loop;
        QTimer poll;
        poll.setTimerType(Qt::PreciseTimer);
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (m_thread.IsFinished()) {
                loop.quit();
            }
        });
        poll.start(kPollMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    m_thread.Join();
    // After Join the thread can queue nothing more, so this delivers its last calls before
    // AwaitEnd returns.
    QCoreApplication::sendPostedEvents(&m_context, QEvent::MetaCall);
}
