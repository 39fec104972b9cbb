// Ends the playback thread from the UI thread without a deadlock. The playback thread may
// be blocked in a call onto the UI thread (a message box, the password prompt) when the
// UI thread wants to join it, so the UI thread keeps serving queued calls, but no user
// input, until the thread has returned; then joins it and applies what the thread queued
// for `context` last, before anything newer.
//
// Threads: UI thread only (the thread that owns `context`). The playback thread's own
// blocking calls must answer at once once `running` is 0, or the wait lasts as long as
// the prompt the user sees.
#pragma once

class PlaybackThread;
class QObject;

class PlaybackJoiner {
public:
    PlaybackJoiner(PlaybackThread& thread, QObject& context)
        : m_thread(thread), m_context(context) {}

    // Returns once the thread has ended and is joined; at once when none runs.
    void AwaitEnd();

private:
    PlaybackThread& m_thread;
    QObject& m_context;
};
