// Runs work on the user-interface thread from any thread.
#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <utility>

// Runs `work` on `context`'s thread and returns its result: at once when called there,
// otherwise as a blocking queued call, so the calling thread waits for the answer.
template <typename Work> auto CallOnUiThread(QObject* context, Work&& work) {
    using Result = decltype(work());
    if (QThread::currentThread() == context->thread()) {
        return work();
    }
    if constexpr (std::is_void_v<Result>) {
        QMetaObject::invokeMethod(context, std::forward<Work>(work), Qt::BlockingQueuedConnection);
    } else {
        Result result{};
        QMetaObject::invokeMethod(
            context, [&] { result = work(); }, Qt::BlockingQueuedConnection);
        return result;
    }
}

// Queues `work` to run on `context`'s thread, or runs it at once when called there.
template <typename Work> void PostToUiThread(QObject* context, Work&& work) {
    if (QThread::currentThread() == context->thread()) {
        work();
    } else {
        QMetaObject::invokeMethod(context, std::forward<Work>(work), Qt::QueuedConnection);
    }
}
