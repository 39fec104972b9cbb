/*
 * Drives the file dialog with real mouse and key events over a small card made in a test folder.
 * The dialog lists the card's recordings into copies of its own, labels them from the card's index
 * and counts their events in the background. Closing it only fixes the result and the chosen
 * index; the shared list and cursor change when ApplyChoice is called. The tests therefore look at
 * the shared objects both before and after that call.
 */
#include "event_drive.h"
#include "file_open_dlg.h"
#include "offscreen_app.h"
#include "qen_sort_list_ctrl.h"
#include "test_folder.h"
#include "user_prompts.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <ctime>
#include <deque>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

class FakePrompts : public UserPrompts {
public:
    // The answers to the folder prompts, taken from the front, with nullopt for a cancelled
    // browser. A test must queue one answer for each prompt it causes, since taking from an empty
    // queue is undefined.
    std::deque<std::optional<std::string>> folders;
    std::vector<std::string> titles;
    std::vector<std::string> starts;

    // No test here expects a message, so one that appears fails the test.
    void ShowMessage(const std::string&, const std::string&) override { ADD_FAILURE(); }
    std::optional<std::string> ChooseFolder(const std::string& title) override {
        titles.push_back(title);
        std::optional<std::string> folder = folders.front();
        folders.pop_front();
        return folder;
    }
    std::optional<std::string> ChooseFolderAt(const std::string& title,
                                              const std::string& start) override {
        // Notes the starting folder and leaves the title and the answer to ChooseFolder, so titles
        // and starts grow together.
        starts.push_back(start);
        return ChooseFolder(title);
    }
};

// Sets the modification time to 2024-03-05 at the given local hour.
void SetHour(const fs::path& file, int hour) {
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so 124 and 2 stand for March 2024.
    local.tm_year = 124;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = hour;
    // -1 lets mktime find out whether daylight saving time applies, so the hour shown in the list
    // is the one asked for in any time zone.
    local.tm_isdst = -1;
    const std::time_t time = std::mktime(&local);
    const timespec times[2] = {{time, 0}, {time, 0}};
    // In a helper like this ASSERT leaves only the helper; the calling test is marked as failed
    // but goes on.
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

// A file that is no recording, named and timed as one.
void MakeRecording(const fs::path& file, int hour) {
    std::ofstream(file, std::ios::binary) << "x";
    // Comes after the statement that writes the file: the stream is closed by then, so no late
    // write can replace the time set here.
    SetHour(file, hour);
}

// Processes events until `done` holds or a generous deadline passes.
template <typename Done> bool WaitFor(Done done) {
    const QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asks once more after the deadline, so a condition met during the last round of events still
    // counts.
    return done();
}

class FileOpenDlgTest : public testing::Test {
protected:
    // Every test starts from this card: three recordings, one text file that must not be listed,
    // and an index with two events.
    FileOpenDlgTest() : card(TestFolder()), drives(DriveTable::ForCard(card)) {
        // Qt needs its application object before the first widget is made.
        OffscreenApp();
        fs::create_directories(card / "data");
        // Number 2 is older than number 1, so a list in order of time cannot be mistaken for one
        // in order of name.
        MakeRecording(card / "data" / "REC0002.asd", 9);
        MakeRecording(card / "data" / "REC0001.ASD", 10);
        MakeRecording(card / "data" / "REC0003.asd", 11);
        std::ofstream(card / "data" / "notes.txt") << "not a recording";
        // A short-form index: file 1 G-sensor event 3, file 2 button event 12.
        std::string index(100, '\0');
        // The byte for file n stands at 8 + n. Its top bit marks the G-sensor and the low seven
        // bits hold the event number: 0x83 is 0x80 + 3, and 0x0C is 12 with the top bit clear,
        // hence a button.
        index[8 + 1] = char(0x83);
        index[8 + 2] = char(0x0C);
        std::ofstream(card / "data" / "recinfo", std::ios::binary) << index;
    }

    std::unique_ptr<CFileOpenDlg> Open() {
        // The dialog is given the fixture's own list, cursor and mutex, so what ApplyChoice hands
        // over can be read there. It must be destroyed before the fixture, which holds because
        // each test keeps it in a local variable.
        auto dlg =
            std::make_unique<CFileOpenDlg>(nullptr, list, cursor, listMutex, drives, prompts);
        dlg->show();
        // The tests click at positions taken from the layout, so the window has to be on screen
        // first.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
        return dlg;
    }

    static CQenSortListCtrl* ListOf(CFileOpenDlg& dlg) {
        // Found by object name; the result is null if the dialog names its list differently.
        return dlg.findChild<CQenSortListCtrl*>("recordingList");
    }

    // Reads the rows in the order shown, not in that of the underlying list. The events column is
    // left out because it is filled in the background and would make the result depend on timing.
    static std::vector<std::vector<std::string>> Rows(CFileOpenDlg& dlg) {
        std::vector<std::vector<std::string>> rows;
        CQenSortListCtrl* listCtrl = ListOf(dlg);
        for (int row = 0; row < listCtrl->topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = listCtrl->topLevelItem(row);
            rows.push_back({item->text(0).toStdString(), item->text(1).toStdString(),
                            item->text(2).toStdString()});
        }
        return rows;
    }

    // The events of a real double-click: press, release, double-click, release.
    static void DoubleClick(CFileOpenDlg& dlg, QPoint point) {
        // Mouse events for the rows go to the viewport inside the list, and item positions are
        // measured in its coordinates.
        QWidget* viewport = ListOf(dlg)->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, point);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, point);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, point);
    }

    // Must stay above drives, which is built from it: members are initialised in the order of
    // their declaration.
    fs::path card;
    DriveTable drives;
    RecordingList list;
    PlaylistCursor cursor;
    std::mutex listMutex;
    FakePrompts prompts;
};

TEST_F(FileOpenDlgTest, ListsTheCardInRecordTimeOrderWithLabels) {
    auto dlg = Open();
    EXPECT_EQ(dlg->windowTitle(), " File Open");
    EXPECT_EQ(dlg->findChild<QLineEdit*>("directoryEdit")->text().toStdString(),
              (card / "data").string());
    EXPECT_EQ(dlg->findChild<QPushButton*>("changeDirectoryButton")->text(), "Change Directory");

    CQenSortListCtrl* listCtrl = ListOf(*dlg);
    const QTreeWidgetItem* header = listCtrl->headerItem();
    EXPECT_EQ(header->text(0), "FILE NAME");
    EXPECT_EQ(header->text(1), "RECORD TIME");
    EXPECT_EQ(header->text(2), "EVENT TYPE");
    EXPECT_EQ(header->text(3), "EVENTS");
    // What remains after 40 pixels and the events column is split in three, and the event type
    // column gets the 40 on top. With a width of 640 and an events column of 90, c is 510 / 3 =
    // 170 and column 2 is 210 wide.
    const int c = (listCtrl->width() - 40 - listCtrl->columnWidth(3)) / 3;
    EXPECT_EQ(listCtrl->columnWidth(0), c);
    EXPECT_EQ(listCtrl->columnWidth(2), c + 40);

    // In order of record time, not of name. REC0003 has a zero byte in the index and so an empty
    // label, and notes.txt is missing.
    const std::vector<std::vector<std::string>> expected = {
        {"REC0002.asd", "2024-03-05 09:00:00", "EVENT12-BUTTON"},
        {"REC0001.ASD", "2024-03-05 10:00:00", "EVENT03-GSENSOR"},
        {"REC0003.asd", "2024-03-05 11:00:00", ""},
    };
    EXPECT_EQ(Rows(*dlg), expected);
    EXPECT_TRUE(list.empty()); // handed over only when the choice is applied
    dlg->ApplyChoice();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].fileName, "REC0001.ASD");
    EXPECT_EQ(cursor.fileCount, 3);
    EXPECT_EQ(cursor.directory, (card / "data").string());
}

TEST_F(FileOpenDlgTest, TheEventsColumnIsFilledInTheBackgroundAndSorts) {
    // REC0001, locked by the G-sensor in the index, holds an impact; the others are no
    // recordings.
    const fs::path drive = card / "data" / "REC0001.ASD";
    // Replaces the one-byte REC0001 with a recording of 10 s at 5 frames per second, 50 frames in
    // all, that the event count can really read.
    ASSERT_TRUE(asdgen::BuildEventDrive({.seconds = 10,
                                         .framesPerSecond = 5,
                                         .events = {{asdgen::InjectedKind::Impact, 4, 2.0}}})
                    .Write(drive.string()));
    // Writing the file gave it the current time; without this it would sort last and the expected
    // order of the counts would be wrong.
    SetHour(drive, 10);
    auto dlg = Open();
    CQenSortListCtrl* listCtrl = ListOf(*dlg);
    // Reads the column anew on each call, since the texts change while the test waits. Trimming
    // ignores any padding around the number.
    auto counts = [&] {
        std::vector<std::string> texts;
        for (int row = 0; row < listCtrl->topLevelItemCount(); ++row) {
            texts.push_back(listCtrl->topLevelItem(row)->text(3).trimmed().toStdString());
        }
        return texts;
    };
    // The counting runs beside the dialog, so the test waits for the final texts. "-" stands for a
    // file that could not be read as a recording.
    ASSERT_TRUE(WaitFor([&] {
        return counts() == std::vector<std::string>{"-", "2", "-"};
    })) << counts()[1];
    QHeaderView* header = listCtrl->header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(3) + 20, 7));
    EXPECT_EQ(Rows(*dlg)[0][0], "REC0001.ASD"); // descending: the most events first
}

TEST_F(FileOpenDlgTest, DoubleClickAfterSortingChoosesThatRecording) {
    // Differs from the row chosen below, so an early write to the cursor would be noticed.
    cursor.currentIndex = 2;
    auto dlg = Open();
    QHeaderView* header = ListOf(*dlg)->header();
    const QPoint fileNameHeading(header->sectionViewportPosition(0) + 20, 7);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, fileNameHeading);
    // The first click on a heading sorts descending; the list itself keeps its order.
    EXPECT_EQ(Rows(*dlg)[0][0], "REC0003.asd");
    EXPECT_EQ(Rows(*dlg)[2][0], "REC0001.ASD");
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, fileNameHeading);
    // The second click turns the order round, which puts REC0001 in the top row.
    EXPECT_EQ(Rows(*dlg)[0][0], "REC0001.ASD");

    CQenSortListCtrl* listCtrl = ListOf(*dlg);
    DoubleClick(*dlg, listCtrl->visualItemRect(listCtrl->topLevelItem(0)).center());
    // The dialog closes a moment after the double-click, so its end is waited for and not checked
    // at once.
    ASSERT_TRUE(WaitFor([&] { return !dlg->isVisible(); }));
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    // The top row maps back to index 1, REC0001's place in the time-ordered list; the row number
    // on screen would have been 0.
    EXPECT_EQ(dlg->ChosenIndex(), 1);
    EXPECT_EQ(cursor.currentIndex, 2); // untouched until the old playback has ended

    dlg->ApplyChoice();
    EXPECT_EQ(cursor.currentIndex, 1);
    EXPECT_EQ(list[1].fileName, "REC0001.ASD");
}

TEST_F(FileOpenDlgTest, DoubleClickBelowTheRowsDoesNothing) {
    auto dlg = Open();
    QWidget* viewport = ListOf(*dlg)->viewport();
    // Five pixels above the bottom edge, where the three rows no longer reach.
    DoubleClick(*dlg, QPoint(40, viewport->height() - 5));
    QTest::qWait(300); // three times the closing delay
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_FALSE(dlg->ChosenIndex());
}

// The dialog lists into its own copies: after Cancel, the list being played and its
// cursor are as they were; after OK, the folder listed last is handed over.
TEST_F(FileOpenDlgTest, ChangeDirectoryThenCancelLeavesThePlayingListAlone) {
    // A folder path longer than any fixed path buffer is kept whole.
    const fs::path other = card / std::string(200, 'a') / std::string(120, 'b');
    // The two names add up to 320 characters, yet each stays under the limit of 255 that Linux
    // file systems commonly set for a single name.
    fs::create_directories(other);
    MakeRecording(other / "REC0100.asd", 8);
    const fs::path empty = card / "empty";
    fs::create_directories(empty);
    list = {{.fileName = "REC0002.asd"}};
    cursor.directory = (card / "data").string();
    cursor.fileCount = 1;
    const RecordingList playing = list;
    // One answer for each of the three clicks below, in this order.
    prompts.folders = {std::nullopt, empty.string(), other.string()};
    auto dlg = Open();
    auto* button = dlg->findChild<QPushButton*>("changeDirectoryButton");

    button->click(); // the folder browser is cancelled: nothing changes
    EXPECT_EQ(Rows(*dlg).size(), 3u);
    button->click();
    EXPECT_TRUE(Rows(*dlg).empty());

    // DoModal blocks until the dialog ends, so the click and the Escape key are queued first and
    // run inside its event loop.
    QTimer::singleShot(0, dlg.get(), [&] {
        button->click();
        QTest::keyClick(ListOf(*dlg), Qt::Key_Escape);
    });
    EXPECT_EQ(dlg->DoModal(), CFileOpenDlg::kCancel);

    EXPECT_EQ(prompts.titles, (std::vector<std::string>(3, "Select Directory")));
    // The browser opens on the folder listed at the time.
    EXPECT_EQ(prompts.starts, (std::vector<std::string>{(card / "data").string(),
                                                        (card / "data").string(), empty.string()}));
    EXPECT_EQ(dlg->findChild<QLineEdit*>("directoryEdit")->text().toStdString(), other.string());
    EXPECT_EQ(Rows(*dlg),
              (std::vector<std::vector<std::string>>{{"REC0100.asd", "2024-03-05 08:00:00", ""}}));
    EXPECT_EQ(cursor.directory, (card / "data").string());
    EXPECT_EQ(cursor.fileCount, 1);
    // The whole list is compared with the copy taken before the dialog opened, so a change to any
    // compared field would show.
    EXPECT_EQ(list, playing);

    // Works after Cancel too, which shows that the dialog still holds the folder listed last in
    // its own copies.
    dlg->ApplyChoice(); // as after OK
    EXPECT_EQ(cursor.directory, other.string());
    EXPECT_EQ(cursor.fileCount, 1);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].fileName, "REC0100.asd");
}

TEST_F(FileOpenDlgTest, EnterAcceptsWithoutChoiceAndAnIndexPastTheEndBecomesZero) {
    // Only indexes 0 to 2 exist for the three recordings.
    cursor.currentIndex = 7;
    auto dlg = Open();
    // No row has been selected, so Enter accepts the folder without choosing a recording.
    QTimer::singleShot(0, dlg.get(), [&] { QTest::keyClick(ListOf(*dlg), Qt::Key_Return); });
    EXPECT_EQ(dlg->DoModal(), CFileOpenDlg::kOk);
    EXPECT_FALSE(dlg->ChosenIndex());
    // Closing with OK does not correct the index; only ApplyChoice does, when it puts the new list
    // in place.
    EXPECT_EQ(cursor.currentIndex, 7);
    dlg->ApplyChoice();
    EXPECT_EQ(cursor.currentIndex, 0);
}

TEST_F(FileOpenDlgTest, EnterOnASelectedRowPlaysThatRow) {
    cursor.currentIndex = 0;
    auto dlg = Open();
    CQenSortListCtrl* listCtrl = ListOf(*dlg);
    QTest::mouseClick(listCtrl->viewport(), Qt::LeftButton, {},
                      listCtrl->visualItemRect(listCtrl->topLevelItem(2)).center());
    // Without a selected row, Enter would take the path without a choice and the rest would test
    // something else.
    ASSERT_EQ(listCtrl->selectedItems().size(), 1);
    QTimer::singleShot(0, dlg.get(), [&] { QTest::keyClick(listCtrl, Qt::Key_Return); });
    EXPECT_EQ(dlg->DoModal(), CFileOpenDlg::kOk);
    // The rows have not been sorted by a click, so row 2 on screen is also index 2 in the list.
    EXPECT_EQ(dlg->ChosenIndex(), 2);
    dlg->ApplyChoice();
    EXPECT_EQ(cursor.currentIndex, 2);
}

} // namespace
