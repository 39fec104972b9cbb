// The recording browser: lists the recordings of a folder (normally the card's
// data folder) into the main window's RecordingList and PlaylistCursor, lets the
// user change folder and sort the rows, and returns the recording double-clicked.
//
// Threads: the dialog runs on the user-interface thread. The list and the cursor
// are shared with the playback thread; `listMutex` guards both, and the dialog
// holds it whenever it writes them (a refill, ApplyChoice). It reads them without
// the lock, being their only writer while it is open. The EVENTS column is filled by a
// scanner thread that detects each listed recording's events; its results are posted
// back to the dialog's thread.
#pragma once

#include "event_scanner.h"
#include "recording_list.h"

#include <QDialog>
#include <QTimer>
#include <array>
#include <memory>
#include <filesystem>
#include <mutex>
#include <optional>

class CQenSortListCtrl;
class DriveTable;
class QLineEdit;
class QPushButton;
class UserPrompts;

class CFileOpenDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kOk = 1;
    static constexpr int kCancel = 2;

    // Lists the cursor's directory at once, or the card's data folder found among
    // `drives` when the cursor has none. The folder browser goes through `prompts`.
    // `thresholds` count the events of the EVENTS column.
    CFileOpenDlg(QWidget* parent, RecordingList& list, PlaylistCursor& cursor,
                 std::mutex& listMutex, const DriveTable& drives, UserPrompts& prompts,
                 const events::EventThresholds& thresholds = {});
    ~CFileOpenDlg() override;

    // Shows the dialog modally: kOk after a double-click on a recording or Enter,
    // kCancel after Escape or closing. The dialog lists into its own copies: the list
    // and the cursor change only in ApplyChoice, so a Cancel leaves playback's list alone.
    int DoModal();

    // The RecordingList position of the double-clicked recording; none after Enter.
    std::optional<int> ChosenIndex() const { return m_chosenIndex; }

    // After kOk, once the previous playback thread has been joined (it would advance
    // the index otherwise): hands over the list, file count and directory the dialog
    // listed last, makes the chosen recording current, and a current index that is not
    // below the file count 0.
    void ApplyChoice();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void OnDoubleClick(const QModelIndex& index);
    void OnHeaderClick(int column);
    void OnChangeDirectory();
    void OnCloseTimer();

private:
    void InsertColumns();
    void ListDirectory(const std::filesystem::path& directory);
    void FillRows(const RecordingList& entries);
    // The EVENTS cell of the row of `path`, when it is still listed.
    void ShowEventCount(const std::string& path, std::optional<std::size_t> count);

    RecordingList& m_recordings;
    PlaylistCursor& m_cursor;
    std::mutex& m_listMutex;
    UserPrompts& m_prompts;
    // What the dialog listed last, handed over by ApplyChoice.
    RecordingList m_listed;
    PlaylistCursor m_listedCursor;

    bool m_chosen = false;
    std::optional<int> m_chosenIndex;
    std::array<int, 4> m_sortDirection{}; // per column: 0 sorts descending next, 1 ascending
    QTimer m_closeTimer;

    // Widgets owned by this dialog through Qt parenthood.
    QLineEdit* m_directoryEdit;
    QPushButton* m_changeDirectory;
    CQenSortListCtrl* m_listCtrl;

    events::EventThresholds m_thresholds;
    // Last: its thread ends before the members it reports to go.
    std::unique_ptr<events::EventScanner> m_scanner;
};
