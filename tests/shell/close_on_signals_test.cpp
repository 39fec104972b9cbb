// A termination signal closes an open modal dialog first, then the window.
#include "close_on_signals.h"
#include "offscreen_app.h"

#include <QDeadlineTimer>
#include <QDialog>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <utility>

namespace {

// The death tests run in a fresh process each (the threadsafe style re-runs the test
// binary), so every case installs the handlers anew and Qt's threads never fork.
class CloseOnSignalsDeathTest : public testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(CloseOnSignalsDeathTest, ASecondSignalBeforeTheWindowClosedEndsAtOnce) {
    for (const auto& [signal, status] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}}) {
        EXPECT_EXIT(
            {
                OffscreenApp();
                QWidget window;
                CloseOnTerminationSignals(window);
                window.show();
                std::raise(signal); // the close waits for the event loop
                std::raise(signal);
                std::_Exit(0);
            },
            testing::ExitedWithCode(status), "")
            << "signal " << signal;
    }
}

TEST_F(CloseOnSignalsDeathTest, TheHandlerLeavesErrnoAsItFoundIt) {
    EXPECT_EXIT(
        {
            OffscreenApp();
            QWidget window;
            CloseOnTerminationSignals(window);
            // The reading end refuses data, so the handler's write fails with EPIPE.
            const auto* notifier = window.findChild<QSocketNotifier*>();
            shutdown(static_cast<int>(notifier->socket()), SHUT_RD);
            std::signal(SIGPIPE, SIG_IGN);
            errno = EDOM;
            std::raise(SIGHUP);
            std::_Exit(errno == EDOM ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// Each signal, and an unattended close (signal 0: the call itself, as after a screenshot).
TEST(CloseOnSignals, ClosesTheModalDialogsThenTheWindow) {
    OffscreenApp();
    QWidget window;
    CloseOnTerminationSignals(window);
    window.show();
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, 0}) {
        window.show();
        std::vector<int> results;
        QTimer::singleShot(0, &window, [&] {
            QDialog dialog(&window);
            QTimer::singleShot(0, &dialog, [&] {
                // A box with only Ok nested in the dialog: both end, innermost first.
                QMessageBox box(QMessageBox::Information, "Information", "text",
                                QMessageBox::NoButton, &dialog);
                box.addButton("Ok", QMessageBox::AcceptRole);
                QTimer::singleShot(0, [signal, &window] {
                    if (signal == 0) {
                        CloseModalsThenWindow(window);
                    } else {
                        std::raise(signal);
                    }
                });
                results.push_back(box.exec());
            });
            results.push_back(dialog.exec());
        });
        const QDeadlineTimer deadline(10000);
        while (window.isVisible() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        EXPECT_FALSE(window.isVisible()) << "signal " << signal;
        EXPECT_EQ(results.size(), 2u) << "signal " << signal;
        if (results.size() == 2) {
            EXPECT_EQ(results[1], QDialog::Rejected);
        }
    }
}

} // namespace
