// Runs work on the user-interface thread from any thread.
#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <type_traits>
#include <utility>

// Runs `work` on `context`'s thread and waits for it: at once when called there,
// otherwise as a blocking queued call.
template <typename Work> void CallOnUiThread(QObject* context, Work&& work) {
    if (QThread::currentThread() == context->thread()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(context, std::forward<Work>(work), Qt::BlockingQueuedConnection);
}

// As above, and returns the result of `work`; `whenDiscarded` when the queued call was
// dropped unrun (its receiver went away), so a caller that asked for a decision never
// takes silence for consent.
template <typename Work, typename Result = std::invoke_result_t<Work>>
Result CallOnUiThread(QObject* context, Work&& work, Result whenDiscarded) {
    if (QThread::currentThread() == context->thread()) {
        return work();
    }
    Result result = std::move(whenDiscarded);
    QMetaObject::invokeMethod(
        context, [&] { result = work(); }, Qt::BlockingQueuedConnection);
    return result;
}

// Queues `work` to run on `context`'s thread, or runs it at once when called there.
template <typename Work> void PostToUiThread(QObject* context, Work&& work) {
    if (QThread::currentThread() == context->thread()) {
        work();
    } else {
        QMetaObject::invokeMethod(context, std::forward<Work>(work), Qt::QueuedConnection);
    }
}
