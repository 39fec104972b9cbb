// The AVI export dialog: which cameras and sounds, how many seconds, where to; then
// the progress of the running export. UI thread only.
//
// A view of the export job: Start and Stop go to the main window through
// AviExportControl, and whether an export runs, its progress and how it ended are read
// from the job's status there. The main window calls OnAviProgress on this thread
// when the job's progress changed.
#pragma once

#include "avi_export_control.h"
#include "caption_label.h"
#include "drives.h"
#include "flat_combo_box.h"
#include "user_prompts.h"

#include <QDialog>
#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

class CAviConverterDlg : public QDialog {
    Q_OBJECT

public:
    // The folder browser: (owner, title, folder selected at start) -> chosen folder.
    using FolderBrowser = std::function<std::optional<std::string>(
        QWidget* owner, const std::string& title, const std::string& start)>;
    // Shows a folder in the desktop's file manager.
    using FolderOpener = std::function<void(const std::string& folder)>;

    // prompts shows the messages; drives tells fixed disks from removable ones.
    CAviConverterDlg(AviExportControl& control, UserPrompts& prompts, DriveTable drives,
                     QWidget* parent = nullptr);

    void SetOutputDirectory(const std::string& directory);
    const std::string& OutputDirectory() const { return m_outputDirectory; }
    bool Running() const { return m_control.Export().running; }

    // UM_AVI_PROGRESS: shows the job's progress, and stops the job once it reached its end.
    void OnAviProgress();

    // Replace the system's folder browser and file manager (tests).
    void SetFolderBrowser(FolderBrowser browser) { m_browseFolder = std::move(browser); }
    void SetFolderOpener(FolderOpener opener) { m_openFolder = std::move(opener); }

    // The controls, by their roles.
    QLineEdit* DirectoryEdit() const { return m_directoryEdit; }
    QPushButton* SelectDirectoryButton() const { return m_selectButton; }
    CCaptionLabel* Caption() const { return m_caption; }
    QCheckBox* FrontVideoBox() const { return m_frontVideo; }
    QCheckBox* RearVideoBox() const { return m_rearVideo; }
    QCheckBox* FrontSoundBox() const { return m_frontSound; }
    QCheckBox* RearSoundBox() const { return m_rearSound; }
    CFlatComboBox* RecordTimeList() const { return m_recordTime; }
    QProgressBar* ProgressBar() const { return m_progress; }
    QPushButton* StartButton() const { return m_startButton; }
    QPushButton* ExitButton() const { return m_exitButton; }

    // Exit, the close box and Escape: a running export is stopped first.
    void done(int result) override;

private:
    void OnSelectDirectory();
    void OnVideoBoxClicked();
    void OnStartStop();
    void Start();
    void Stop();
    // Stops the running export; false, after a message naming the files whose
    // writing failed, when not every file is whole.
    bool StopAndReport();
    void SetBusy(bool busy);
    // Exports stay off the recorder's own card: a folder on a removable drive (the card
    // named on the command line is one) is refused, any other folder taken.
    bool IsOffTheCard(const std::string& path) const;

    AviExportControl& m_control;
    UserPrompts& m_prompts;
    DriveTable m_drives;
    FolderBrowser m_browseFolder;
    FolderOpener m_openFolder;
    std::string m_outputDirectory;

    QLineEdit* m_directoryEdit;
    QPushButton* m_selectButton;
    CCaptionLabel* m_caption;
    QCheckBox* m_frontVideo;
    QCheckBox* m_frontSound;
    QCheckBox* m_rearVideo;
    QCheckBox* m_rearSound;
    CFlatComboBox* m_recordTime;
    QProgressBar* m_progress;
    QPushButton* m_startButton;
    QPushButton* m_exitButton;
};
