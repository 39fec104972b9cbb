// The share dialog: the request its controls describe, a clip written from it with its
// progress, and Cancel while it runs, which leaves no file.
#include "clip_fixture.h"
#include "encoder_setup.h"
#include "offscreen_app.h"
#include "share_clip_dlg.h"
#include "test_folder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using namespace clip_fixture;

constexpr asd::CaptureMicros kShown = (std::int64_t{kStart} + 1) * 1000000; // 1 s in

// Sets each control by hand and reads the result back through Request(), so the list positions are
// part of what is checked: layout 1 is Pip, corner 2 is BottomLeft and sound 2 is None.
TEST(ShareClipDlg, ControlsDescribeTheRequest) {
    OffscreenApp();
    CShareClipDlg around({.files = {"a.asd", "b.asd"}, .position = kShown, .password = "2580"});
    // The proposed name carries the capture time of the picture shown, with dashes in place of the
    // colons.
    EXPECT_TRUE(around.FileEdit()->text().endsWith("clip 2026-01-01 00-00-01.mp4"))
        << around.FileEdit()->text().toStdString();
    // The corner matters only for a picture in picture, so its list is disabled until that layout
    // is chosen.
    EXPECT_FALSE(around.CornerList()->isEnabled());
    around.LayoutList()->setCurrentIndex(1);
    EXPECT_TRUE(around.CornerList()->isEnabled());
    around.CornerList()->setCurrentIndex(2);
    around.MirrorBox()->setChecked(false);
    around.BeforeBox()->setValue(3);
    around.AfterBox()->setValue(4.5);
    around.SoundList()->setCurrentIndex(2);
    const ClipRequest request = around.Request();
    EXPECT_EQ(request.files, (std::vector<std::string>{"a.asd", "b.asd"}));
    EXPECT_EQ(request.layout, ClipLayout::Pip);
    EXPECT_EQ(request.corner, PipCorner::BottomLeft);
    EXPECT_FALSE(request.mirror);
    EXPECT_EQ(request.sound, ClipSound::None);
    ASSERT_TRUE(request.range.around);
    EXPECT_EQ(request.range.around->capture, kShown);
    EXPECT_EQ(request.range.before, 3);
    EXPECT_EQ(request.range.after, 4.5);

    // Before any picture was shown the clip starts at the first frame.
    CShareClipDlg fromStart({.files = {"a.asd"}});
    // Without a centre there is nothing to lie before it: the box is disabled, around stays empty,
    // and the value of the "after" box becomes the length of the clip.
    EXPECT_FALSE(fromStart.BeforeBox()->isEnabled());
    EXPECT_FALSE(fromStart.Request().range.around);
    EXPECT_EQ(fromStart.Request().range.seconds, fromStart.AfterBox()->value());
}

// The events in reach are listed after the picture shown; a chosen one is the centre.
TEST(ShareClipDlg, AChosenEventCentresTheClip) {
    OffscreenApp();
    const asd::CaptureMicros braking = kShown + 12400000;
    CShareClipDlg dialog({.files = {"a.asd"},
                          .events = {{braking, "Braking 0.52 g at 00:12.4, a.asd"}}});
    // Entry 0 stands for the picture shown even when there is none, so the event is entry 1.
    ASSERT_EQ(dialog.AroundList()->count(), 2);
    EXPECT_FALSE(dialog.Request().range.around) << "nothing shown: from the first frame";
    dialog.AroundList()->setCurrentIndex(1);
    EXPECT_EQ(dialog.AroundList()->currentText(), "Braking 0.52 g at 00:12.4, a.asd");
    EXPECT_TRUE(dialog.BeforeBox()->isEnabled());
    const ClipRequest request = dialog.Request();
    ASSERT_TRUE(request.range.around);
    EXPECT_EQ(request.range.around->capture, braking);
    // Nobody touched the two boxes, so these are the lengths a dialog starts with.
    EXPECT_EQ(request.range.before, 10);
    EXPECT_EQ(request.range.after, 10);
}

TEST(ShareClipDlg, SharesTheClipAndCancelLeavesNoFile) {
    OffscreenApp();
    SetUpEncoder();
    const fs::path dir = TestFolder();
    const std::string recording = WriteRecording(dir / "card", "a.asd", {.frames = 45});
    CShareClipDlg dialog({.files = {recording}, .position = kShown});
    // Half a second before and one after the picture at 1 s: the clip runs from 0.5 s to 2 s of
    // the recording.
    dialog.BeforeBox()->setValue(0.5);
    dialog.AfterBox()->setValue(1);
    const fs::path out = dir / "out" / "clip.mp4";
    dialog.FileEdit()->setText(QString::fromStdString(out.string()));

    // The spy has to be in place before the click. wait() runs the event loop and counts only a
    // signal that arrives meanwhile, so Finished must come after click() has returned.
    QSignalSpy finished(&dialog, &CShareClipDlg::Finished);
    dialog.ShareButton()->click();
    EXPECT_TRUE(dialog.Running());
    EXPECT_EQ(dialog.CancelButton()->text(), "Cancel");
    ASSERT_TRUE(finished.wait(60000));
    // takeFirst also empties the spy, so that the second run's signal is again the first in it.
    EXPECT_TRUE(finished.takeFirst().at(0).toBool()) << dialog.StatusLabel()->text().toStdString();
    EXPECT_TRUE(fs::exists(out));
    EXPECT_EQ(dialog.ProgressBar()->value(), dialog.ProgressBar()->maximum());
    EXPECT_TRUE(dialog.StatusLabel()->text().startsWith("Saved"));

    // The first clip is removed so that the empty folder below proves the cancelled run left
    // neither a clip nor a partial file.
    fs::remove(out);
    dialog.ShareButton()->click();
    dialog.CancelButton()->click(); // cancels, the dialog stays to say so
    ASSERT_TRUE(finished.wait(60000));
    EXPECT_FALSE(finished.takeFirst().at(0).toBool());
    EXPECT_EQ(dialog.StatusLabel()->text(), "Cancelled: no file was written.");
    EXPECT_TRUE(FilesIn(out.parent_path()).empty());
    EXPECT_EQ(dialog.CancelButton()->text(), "Close");
}

} // namespace
