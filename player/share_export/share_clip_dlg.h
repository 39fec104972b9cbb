// The share dialog: the layout, the stretch around the current position, the sound and
// the file of a clip; then its progress with the time left, and Cancel, which leaves no
// half file unless the user chose to keep what was written. UI thread; the clip is made
// on a worker thread of its own that hands its progress and result over whole.
#pragma once

#include "clip_job.h"

#include <QDialog>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// What the player knows when the dialog opens.
struct ShareClipSource {
    // The recording playing and those after it in the list: the clip goes on into them
    // while they follow on.
    std::vector<std::string> files;
    // Capture time of the picture shown, if any.
    std::optional<asd::CaptureMicros> position;
    // The password the user gave for protected recordings, if any.
    std::string password;
    // Moments in reach to centre the clip on instead (the events found in the recordings
    // above), each with its label for the list.
    struct Moment {
        asd::CaptureMicros capture = 0;
        std::string label;
    };
    std::vector<Moment> events;
};

class CShareClipDlg : public QDialog {
    Q_OBJECT

public:
    CShareClipDlg(ShareClipSource source, QWidget* parent = nullptr);
    ~CShareClipDlg() override; // cancels a clip in progress and waits for its worker

    // "clip 2026-03-14 08-30-13.mp4" in the user's video folder.
    static QString DefaultFileName(std::optional<asd::CaptureMicros> position);

    // The request the controls describe now.
    ClipRequest Request() const;
    bool Running() const { return m_worker.joinable(); }

    QComboBox* LayoutList() const { return m_layout; }
    QComboBox* AroundList() const { return m_around; }
    QComboBox* CornerList() const { return m_corner; }
    QCheckBox* MirrorBox() const { return m_mirror; }
    QDoubleSpinBox* BeforeBox() const { return m_before; }
    QDoubleSpinBox* AfterBox() const { return m_after; }
    QComboBox* SoundList() const { return m_sound; }
    QLineEdit* FileEdit() const { return m_file; }
    QCheckBox* KeepBox() const { return m_keep; }
    QProgressBar* ProgressBar() const { return m_progress; }
    QLabel* StatusLabel() const { return m_status; }
    QPushButton* ShareButton() const { return m_share; }
    QPushButton* CancelButton() const { return m_cancel; }

    // Cancel, the close box and Escape: a running clip is cancelled first.
    void reject() override;

signals:
    // The clip is done: whole (with its note), cancelled or failed; the status says which.
    void Finished(bool whole);

private:
    void OnBrowse();
    void OnShare();
    void OnProgress(double fraction);
    void OnDone(const ClipResult& result);
    void StopWorker();
    void SetBusy(bool busy);
    // The capture time the clip is centred on: the picture shown or a chosen event; none
    // when nothing was shown and no event chosen (the clip starts at the first frame).
    std::optional<asd::CaptureMicros> Centre() const;

    ShareClipSource m_source;
    std::thread m_worker;
    std::atomic<bool> m_cancelled{false};
    std::chrono::steady_clock::time_point m_started;

    QComboBox* m_layout = nullptr;
    QComboBox* m_around = nullptr;
    QComboBox* m_corner = nullptr;
    QCheckBox* m_mirror = nullptr;
    QDoubleSpinBox* m_before = nullptr;
    QDoubleSpinBox* m_after = nullptr;
    QComboBox* m_sound = nullptr;
    QLineEdit* m_file = nullptr;
    QPushButton* m_browse = nullptr;
    QCheckBox* m_keep = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_share = nullptr;
    QPushButton* m_cancel = nullptr;
};
