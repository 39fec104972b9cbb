// StopOnSignals: a signal while it lives is noted and stops the work; afterwards the
// caller's handlers are back and the next one starts with nothing noted.
#include "signal_sentinel.h"
#include "stop_on_signals.h"

#include <gtest/gtest.h>

namespace {

TEST(StopOnSignals, NotesTheSignalStopsTheWorkAndPutsTheHandlersBack) {
    for (const int signal : {SIGINT, SIGTERM}) {
        const SignalSentinel onInt(SIGINT);
        const SignalSentinel onTerm(SIGTERM);
        std::atomic<int> running{1};
        {
            const StopOnSignals stop(&running);
            EXPECT_EQ(stop.Signal(), 0);
            EXPECT_FALSE(stop.Stopped());
            std::raise(signal);
            EXPECT_EQ(stop.Signal(), signal);
            EXPECT_TRUE(stop.Stopped());
            EXPECT_EQ(running, 0);
        }
        EXPECT_TRUE(onInt.IsInPlace());
        EXPECT_TRUE(onTerm.IsInPlace());
        const StopOnSignals next;
        EXPECT_EQ(next.Signal(), 0);
        EXPECT_FALSE(next.Stopped());
    }
}

} // namespace
