// SIGINT and SIGTERM as a request to stop long work. While a StopOnSignals lives, either
// signal is caught and noted instead of ending the program, and the engine's running
// flag, when one is given, is cleared so playback stops at its next chunk; the work
// winds up (closes or removes its files) and the command then ends as the signal would
// have (EndAsSignalled). The destructor puts back the handlers that were there before.
// One at a time: the handler reaches it through globals.
#pragma once

#include <atomic>
#include <csignal>

class StopOnSignals {
public:
    explicit StopOnSignals(std::atomic<int>* running = nullptr);
    ~StopOnSignals();
    StopOnSignals(const StopOnSignals&) = delete;
    StopOnSignals& operator=(const StopOnSignals&) = delete;

    // The signal caught; 0 while none came.
    int Signal() const;
    // Set once a signal came: a flag for work that polls one of its own.
    const std::atomic<bool>& Stopped() const;

private:
    struct sigaction m_oldInt = {};
    struct sigaction m_oldTerm = {};
};

// Ends the program by `signal` with its default action, standard output flushed first,
// so a shell or script sees why it ended; nothing when `signal` is 0.
void EndAsSignalled(int signal);
