// A termination signal closes an open modal dialog first, then the window.
#include "close_on_signals.h"
#include "offscreen_app.h"

#include <QDeadlineTimer>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <csignal>

namespace {

TEST(CloseOnSignals, ClosesTheModalDialogsThenTheWindow) {
    OffscreenApp();
    QWidget window;
    CloseOnTerminationSignals(window);
    window.show();
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        window.show();
        std::vector<int> results;
        QTimer::singleShot(0, &window, [&] {
            QDialog dialog(&window);
            QTimer::singleShot(0, &dialog, [&] {
                // A box with only Ok nested in the dialog: both end, innermost first.
                QMessageBox box(QMessageBox::Information, "Information", "text",
                                QMessageBox::NoButton, &dialog);
                box.addButton("Ok", QMessageBox::AcceptRole);
                QTimer::singleShot(0, [signal] { std::raise(signal); });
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
