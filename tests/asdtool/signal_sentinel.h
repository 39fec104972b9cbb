// A handler of the test's own for a signal, set with a mask and a flag, so a test can
// check that a command put it back whole (not only the function, as signal() would).
#pragma once

#include <csignal>

class SignalSentinel {
public:
    explicit SignalSentinel(int signal) : m_signal(signal) {
        struct sigaction sentinel = {};
        sentinel.sa_handler = Handler;
        sigemptyset(&sentinel.sa_mask);
        sigaddset(&sentinel.sa_mask, SIGUSR1);
        sentinel.sa_flags = SA_RESTART;
        sigaction(signal, &sentinel, &m_before);
    }
    ~SignalSentinel() { sigaction(m_signal, &m_before, nullptr); }
    SignalSentinel(const SignalSentinel&) = delete;
    SignalSentinel& operator=(const SignalSentinel&) = delete;

    bool IsInPlace() const {
        struct sigaction now = {};
        sigaction(m_signal, nullptr, &now);
        return now.sa_handler == Handler && (now.sa_flags & SA_RESTART) != 0 &&
               sigismember(&now.sa_mask, SIGUSR1) == 1;
    }

private:
    static void Handler(int) {}

    int m_signal;
    struct sigaction m_before = {};
};
