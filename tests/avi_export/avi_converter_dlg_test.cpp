// The export dialog offscreen: its controls, their enabling rules, Start and Stop as
// the main window sees them, the progress, and the folder browser's refusals.
#include "avi_converter_dlg.h"
#include "fake_drives.h"
#include "recording_prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Never destroyed: Qt's input devices must outlive static destructors.
QApplication& App() {
    // QApplication keeps referring to argc and argv for as long as it lives, so they are static
    // too.
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// The main window's side, with the job's status set as the job sets it.
class RecordingControl : public AviExportControl {
public:
    // The request is recorded before the refusal, so `starts` counts attempts, not only exports
    // that ran. A successful start resets the status, so that seconds, the end mark and failures
    // of an earlier export do not carry over.
    bool StartExport(const AviExportRequest& request) override {
        starts.push_back(request);
        if (failStart) {
            return false;
        }
        status = {};
        status.running = true;
        status.duration = request.duration;
        return true;
    }
    // The failures reach the status only here, so the dialog can see them after it has stopped the
    // export but not while it runs.
    void StopExport() override {
        ++stops;
        status.running = false;
        status.failures = failures;
    }
    // Hands out a reference to the live status, so what Report and StopExport change is seen at
    // the next read.
    const ExportStatus& Export() const override { return status; }

    // The engine's progress report reaching the job, then the dialog.
    void Report(CAviConverterDlg& dialog, int seconds, bool end) {
        // The status must be filled before OnAviProgress, which takes no arguments, so the dialog
        // has only Export() to learn the progress from.
        status.seconds = seconds;
        status.reachedEnd = end;
        dialog.OnAviProgress();
    }

    std::vector<AviExportRequest> starts;
    int stops = 0;
    // Kept across starts, so each later stop reports the same failures until a test changes them.
    std::vector<ExportFailure> failures; // what each stop reports
    bool failStart = false;
    ExportStatus status;
};

class AviConverterDlgTest : public ::testing::Test {
protected:
    // The application must exist before the first widget is made, so App() comes first. The dialog
    // gets a made-up mount table in which /media/card lies on another device than the root; that
    // is the mount whose folders the dialog must refuse as a target.
    void SetUp() override {
        App();
        const fake::fs::path root = fake::TestFolder();
        const std::string mounts =
            fake::MountLine("8:1", "/") + fake::MountLine("8:17", "/media/card");
        dialog = std::make_unique<CAviConverterDlg>(
            control, prompts, DriveTable::FromMountInfo(mounts, fake::MakeSysfs(root / "sys")));
        dialog->SetOutputDirectory("/home/user/Videos");
        // Replaces the opening of a real folder window, so a test can count which folders would
        // have been shown.
        dialog->SetFolderOpener([this](const std::string& folder) { opened.push_back(folder); });
    }

    // The dialog is given `control` and `prompts`, so they stand above it: members are destroyed
    // in reverse order and these two must outlive it.
    RecordingControl control;
    RecordingPrompts prompts;
    std::unique_ptr<CAviConverterDlg> dialog;
    std::vector<std::string> opened;
};

TEST_F(AviConverterDlgTest, StartsIdleWithEveryBoxChecked) {
    EXPECT_EQ(dialog->windowTitle(), "AVI Converter");
    EXPECT_EQ(dialog->Caption()->Caption(), "Option");
    EXPECT_EQ(dialog->DirectoryEdit()->text(), "/home/user/Videos");
    EXPECT_TRUE(dialog->DirectoryEdit()->isReadOnly());
    for (QCheckBox* box : {dialog->FrontVideoBox(), dialog->FrontSoundBox(), dialog->RearVideoBox(),
                           dialog->RearSoundBox()}) {
        EXPECT_TRUE(box->isChecked());
    }
    // Stops the test before the item reads if the list is short. The entries go from 10 to 60
    // seconds in steps of 10.
    ASSERT_EQ(dialog->RecordTimeList()->count(), 6);
    EXPECT_EQ(dialog->RecordTimeList()->itemText(0), "10 Second");
    EXPECT_EQ(dialog->RecordTimeList()->itemText(5), "60 Second");
    EXPECT_EQ(dialog->RecordTimeList()->currentIndex(), 0);
    // The dialog is not shown here, so isVisible() would be false for every child. isHidden()
    // tells whether the bar itself was hidden.
    EXPECT_TRUE(dialog->ProgressBar()->isHidden());
    EXPECT_EQ(dialog->StartButton()->text(), "Start");
    EXPECT_EQ(dialog->ExitButton()->text(), "Exit");
}

TEST_F(AviConverterDlgTest, AudioBoxesAndStartFollowTheVideoBoxes) {
    // click() toggles the box as a user would. With the front off only its own sound box is
    // disabled; Start stays enabled until the rear is off as well.
    dialog->FrontVideoBox()->click();
    EXPECT_FALSE(dialog->FrontSoundBox()->isEnabled());
    EXPECT_TRUE(dialog->RearSoundBox()->isEnabled());
    EXPECT_TRUE(dialog->StartButton()->isEnabled());
    dialog->RearVideoBox()->click();
    EXPECT_FALSE(dialog->RearSoundBox()->isEnabled());
    EXPECT_FALSE(dialog->StartButton()->isEnabled());
    dialog->FrontVideoBox()->click();
    EXPECT_TRUE(dialog->FrontSoundBox()->isEnabled());
    EXPECT_TRUE(dialog->StartButton()->isEnabled());
}

TEST_F(AviConverterDlgTest, StartWithoutACameraAsksForOne) {
    // setChecked() does not emit clicked() as click() does, and a disabled button ignores click().
    // The expected message therefore shows that Start is still enabled here, and that the dialog
    // checks the cameras again when Start is pressed.
    dialog->FrontVideoBox()->setChecked(false);
    dialog->RearVideoBox()->setChecked(false);
    dialog->StartButton()->click();
    EXPECT_EQ(prompts.messages,
              (std::vector<RecordingPrompts::Message>{{"Please select video channel.", "Error"}}));
    EXPECT_TRUE(control.starts.empty());
    EXPECT_FALSE(dialog->Running());
}

TEST_F(AviConverterDlgTest, StartSendsTheRequestAndTheEndStopsAndOpensTheFolder) {
    // Index 2 is the third entry, which must arrive in the request as a duration of 30.
    dialog->RecordTimeList()->setCurrentIndex(2); // "30 Second"
    // Every box starts checked, so this click clears the rear sound and it alone is 0 in the
    // request.
    dialog->RearSoundBox()->click();
    dialog->StartButton()->click();
    ASSERT_EQ(control.starts.size(), 1u);
    // The reference points into the vector, so it holds only while no further start is recorded.
    const AviExportRequest& request = control.starts[0];
    EXPECT_STREQ(request.outputDirectory, "/home/user/Videos");
    EXPECT_EQ(request.frontVideo, 1);
    EXPECT_EQ(request.frontSound, 1);
    EXPECT_EQ(request.rearVideo, 1);
    EXPECT_EQ(request.rearSound, 0);
    EXPECT_EQ(request.duration, 30);

    EXPECT_TRUE(dialog->Running());
    EXPECT_EQ(dialog->StartButton()->text(), "Stop");
    // The list type is spelled out because the controls are of different classes and a plain
    // braced list would have no common type.
    for (QWidget* w : std::initializer_list<QWidget*>{
             dialog->SelectDirectoryButton(), dialog->FrontVideoBox(), dialog->RearVideoBox(),
             dialog->FrontSoundBox(), dialog->RearSoundBox(), dialog->RecordTimeList()}) {
        EXPECT_FALSE(w->isEnabled());
    }
    EXPECT_FALSE(dialog->ProgressBar()->isHidden());
    // The bar counts in seconds, so its maximum is the chosen duration.
    EXPECT_EQ(dialog->ProgressBar()->maximum(), 30);
    EXPECT_EQ(dialog->ProgressBar()->value(), 0);

    // A report without the end mark only moves the bar.
    control.Report(*dialog, 7, false);
    EXPECT_EQ(dialog->ProgressBar()->value(), 7);
    EXPECT_EQ(control.stops, 0);
    // On the end mark the dialog calls StopExport itself, returns to idle and opens the output
    // folder, all within this call.
    control.Report(*dialog, 30, true);
    EXPECT_EQ(control.stops, 1);
    EXPECT_FALSE(dialog->Running());
    EXPECT_EQ(dialog->StartButton()->text(), "Start");
    EXPECT_TRUE(dialog->FrontSoundBox()->isEnabled());
    EXPECT_TRUE(dialog->ProgressBar()->isHidden());
    EXPECT_EQ(opened, std::vector<std::string>{"/home/user/Videos"});
}

TEST_F(AviConverterDlgTest, StopButtonStopsTheExport) {
    // The same button does both: the first click starts the export, the second, now on "Stop",
    // ends it. Stopping early also opens the folder once.
    dialog->StartButton()->click();
    dialog->StartButton()->click();
    EXPECT_EQ(control.stops, 1);
    EXPECT_FALSE(dialog->Running());
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(AviConverterDlgTest, ExitDuringAnExportStopsItFirst) {
    // exec() blocks until the dialog closes, so the clicks are queued first and run inside its
    // event loop. Without the Exit click exec() would not return.
    QTimer::singleShot(0, dialog.get(), [this] {
        dialog->StartButton()->click();
        dialog->ExitButton()->click();
    });
    dialog->exec();
    EXPECT_EQ(control.stops, 1);
    EXPECT_FALSE(dialog->Running());
    EXPECT_EQ(dialog->OutputDirectory(), "/home/user/Videos");
    // Leaving through Exit does not open the folder, unlike Stop or reaching the end.
    EXPECT_TRUE(opened.empty());
}

// A file whose writing failed is named in a message box, however the export ends;
// the folder is not opened as after a whole export.
TEST_F(AviConverterDlgTest, AFailedWriteIsShownWhenTheExportStops) {
    control.failures = {{"/v/a_front.avi", std::make_error_code(std::errc::no_space_on_device)},
                        {"/v/a_rear.avi", std::make_error_code(std::errc::no_space_on_device)}};
    // One message covers both files, with a line for each in the order the job reports them.
    const RecordingPrompts::Message shown{
        "The export could not be written completely.\n"
        "/v/a_front.avi: No space left on device; the file keeps what was written before the "
        "failure\n"
        "/v/a_rear.avi: No space left on device; the file keeps what was written before the "
        "failure",
        "Error"};
    // The three ways an export ends: the Stop button, the end mark and Exit. Each must show the
    // same message.
    const std::vector<std::function<void()>> stops = {
        [this] { dialog->StartButton()->click(); },
        [this] { control.Report(*dialog, 10, true); },
        [this] { dialog->ExitButton()->click(); },
    };
    // One dialog serves all rounds, so this also shows that a new export can start after a failed
    // one. The messages are cleared each time so that a round sees only its own.
    for (const std::function<void()>& stop : stops) {
        prompts.messages.clear();
        dialog->StartButton()->click();
        stop();
        EXPECT_FALSE(dialog->Running());
        EXPECT_EQ(prompts.messages, std::vector<RecordingPrompts::Message>{shown});
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(AviConverterDlgTest, AFailedStartEndsTheDialog) {
    control.failStart = true;
    // Queued before exec() for the same reason as in the Exit test. Here the refused start has to
    // close the dialog, otherwise exec() would not return.
    QTimer::singleShot(0, dialog.get(), [this] { dialog->StartButton()->click(); });
    EXPECT_EQ(dialog->exec(), QDialog::Accepted);
    EXPECT_FALSE(dialog->Running());
    // Nothing was started, so there is nothing to stop.
    EXPECT_EQ(control.stops, 0);
}

TEST_F(AviConverterDlgTest, ARemovableFolderIsRefusedAndTheBrowserReopens) {
    // Each call of the browser takes the next answer. The first two are refused with a message
    // each and the third is accepted, so the browser must open exactly three times.
    std::vector<std::string> answers = {"/media/card/DCIM", "", "/srv/exports"};
    std::vector<std::pair<std::string, std::string>> asked;
    // The lambda refers to locals of this test. That works because the click below returns only
    // after the browsing has ended.
    dialog->SetFolderBrowser([&](QWidget*, const std::string& title, const std::string& start) {
        asked.emplace_back(title, start);
        std::optional<std::string> answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });
    dialog->SelectDirectoryButton()->click();
    ASSERT_EQ(asked.size(), 3u);
    // The browser starts in the folder currently set in the dialog.
    EXPECT_EQ(asked[0], std::make_pair(std::string("Select AVI recording directory"),
                                       std::string("/home/user/Videos")));
    const RecordingPrompts::Message wrong{"You are the wrong directory.", "Error"};
    EXPECT_EQ(prompts.messages, (std::vector<RecordingPrompts::Message>{wrong, wrong}));
    EXPECT_EQ(dialog->DirectoryEdit()->text(), "/srv/exports");
    EXPECT_EQ(dialog->OutputDirectory(), "/srv/exports");
}

// With a card folder named on the command line the drive table holds only the card:
// the card is refused, the user's own folders are taken.
TEST_F(AviConverterDlgTest, WithACardFolderOnlyTheCardIsRefused) {
    // A second dialog with its own drive table; it shares the fixture's prompts, where its refusal
    // is counted.
    CAviConverterDlg cardDialog(control, prompts, DriveTable::ForCard("/home/user/SDCARD"));
    std::vector<std::string> answers = {"/home/user/SDCARD/data", "/home/user/Videos/trip"};
    cardDialog.SetFolderBrowser([&](QWidget*, const std::string&, const std::string&) {
        // A dialog that wrongly refused both folders would ask a third time. Cancelling then ends
        // the loop and lets the checks fail, instead of reading from an empty vector.
        if (answers.empty()) {
            return std::optional<std::string>(); // Cancel
        }
        std::optional<std::string> answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });
    cardDialog.SelectDirectoryButton()->click();
    EXPECT_TRUE(answers.empty());
    const RecordingPrompts::Message wrong{"You are the wrong directory.", "Error"};
    EXPECT_EQ(prompts.messages, (std::vector<RecordingPrompts::Message>{wrong}));
    EXPECT_EQ(cardDialog.OutputDirectory(), "/home/user/Videos/trip");
}

TEST_F(AviConverterDlgTest, AFolderTooLongForTheRequestIsRefused) {
    // Five characters of "/srv/" plus as many as the whole array holds, so the path cannot fit
    // even without its terminator.
    const std::string tooLong =
        "/srv/" + std::string(sizeof AviExportRequest::outputDirectory, 'x');
    std::vector<std::string> answers = {tooLong, "/srv/exports"};
    dialog->SetFolderBrowser([&](QWidget*, const std::string&, const std::string&) {
        std::optional<std::string> answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });
    dialog->SelectDirectoryButton()->click();
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(dialog->OutputDirectory(), "/srv/exports");

    // A folder set from outside the browser is refused at Start, not cut short.
    dialog->SetOutputDirectory(tooLong);
    // SetOutputDirectory takes the long path without a message; the check comes at Start, before
    // any request is sent. The two messages expected below are one from the browser and one from
    // here.
    dialog->StartButton()->click();
    EXPECT_TRUE(control.starts.empty());
    EXPECT_FALSE(dialog->Running());
    const RecordingPrompts::Message wrong{"You are the wrong directory.", "Error"};
    EXPECT_EQ(prompts.messages, (std::vector<RecordingPrompts::Message>{wrong, wrong}));
}

TEST_F(AviConverterDlgTest, CancellingTheBrowserChangesNothing) {
    // An empty optional means the user cancelled: the browser is not opened again, no message
    // appears and the old folder stays.
    dialog->SetFolderBrowser(
        [](QWidget*, const std::string&, const std::string&) { return std::nullopt; });
    dialog->SelectDirectoryButton()->click();
    EXPECT_EQ(dialog->DirectoryEdit()->text(), "/home/user/Videos");
    EXPECT_TRUE(prompts.messages.empty());
}

} // namespace
