// A blocking call from another thread answers the work's result, or the caller's
// fail-closed value when the queued call is dropped unrun.
#include "offscreen_app.h"
#include "ui_thread.h"

#include <QDeadlineTimer>
#include <QEvent>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Swallows queued calls, as when their receiver goes away before they run.
class DropQueuedCalls : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::MetaCall;
    }
};

int AnswerFromAnotherThread(QObject& context) {
    std::atomic<bool> answered = false;
    int answer = 1;
    std::thread caller([&] {
        answer = CallOnUiThread(&context, [] { return 0; }, -1);
        answered = true;
    });
    const QDeadlineTimer deadline(10000);
    while (!answered && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    caller.join();
    return answer;
}

TEST(UiThread, ABlockingCallAnswersTheWorkOrFailsClosedWhenDropped) {
    OffscreenApp();
    QObject context;
    EXPECT_EQ(AnswerFromAnotherThread(context), 0);

    DropQueuedCalls filter;
    context.installEventFilter(&filter);
    EXPECT_EQ(AnswerFromAnotherThread(context), -1);
}

} // namespace
