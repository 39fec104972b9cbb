/*
 * Catches SIGINT and SIGTERM through process-wide atomics that the handler sets and the work
 * polls. The constructor resets them before it installs the handler, and the destructor puts the
 * old handlers back before it lets go of the running flag.
 */
#include "stop_on_signals.h"

#include <csignal>
#include <iostream>

namespace {

// Lock-free atomics are safe in a signal handler.
std::atomic<std::atomic<int>*> g_running{nullptr};
std::atomic<int> g_signal{0};
std::atomic<bool> g_stopped{false};
static_assert(std::atomic<std::atomic<int>*>::is_always_lock_free);
static_assert(std::atomic<int>::is_always_lock_free);
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void StopOnSignal(int signal) {
    // The number is stored before the flag, so work that sees Stopped() true finds the signal in
    // Signal().
    g_signal = signal;
    g_stopped = true;
    if (std::atomic<int>* running = g_running.load()) {
        *running = 0;
    }
}

} // namespace

StopOnSignals::StopOnSignals(std::atomic<int>* running) {
    g_signal = 0;
    g_stopped = false;
    g_running = running;
    struct sigaction action = {};
    action.sa_handler = StopOnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &m_oldInt);
    sigaction(SIGTERM, &action, &m_oldTerm);
}

StopOnSignals::~StopOnSignals() {
    sigaction(SIGINT, &m_oldInt, nullptr);
    sigaction(SIGTERM, &m_oldTerm, nullptr);
    g_running = nullptr;
}

int StopOnSignals::Signal() const {
    return g_signal;
}

const std::atomic<bool>& StopOnSignals::Stopped() const {
    return g_stopped;
}

void EndAsSignalled(int signal) {
    if (signal == 0) {
        return;
    }
    std::cout.flush();
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    // Without the default action in place, raise would run whatever handler is installed and the
    // program could go on.
    sigaction(signal, &byDefault, nullptr);
    std::raise(signal);
}
