/*
 * Lets the user pick cameras, sounds, a length and a folder, and turns the controls into one
 * AviExportRequest for the main window. The dialog keeps no running flag of its own: Running asks
 * the job's status, and SetBusy makes the controls match it. An export ends through the button,
 * through OnAviProgress at the job's end, or through done when the dialog closes; all three go
 * through StopAndReport, which shows the failures.
 */
#include "avi_converter_dlg.h"

#include "avi_converter_strip.h"
#include "dialog_units.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>

#include <algorithm>

namespace {

const QColor kBackground(230, 230, 230);
const QColor kCaptionBox(132, 170, 214);
constexpr char kBrowserTitle[] = "Select AVI recording directory";
constexpr char kWrongDirectory[] = "You are the wrong directory.";
constexpr int kDurations = 6; // "10 Second" .. "60 Second"

std::optional<std::string> SystemFolderBrowser(QWidget* owner, const std::string& title,
                                               const std::string& start) {
    const QString folder = QFileDialog::getExistingDirectory(owner, QString::fromStdString(title),
                                                             QString::fromStdString(start));
    // Qt returns an empty string when the user cancels; nullopt ends the loop in OnSelectDirectory
    // without a message.
    if (folder.isEmpty()) {
        return std::nullopt;
    }
    return folder.toStdString();
}

// The request carries the folder in a fixed field: a longer path would be cut short
// and name another folder.
bool FitsRequest(const std::string& folder) {
    // The strict comparison leaves one byte for the terminating zero: a field of 100 bytes takes a
    // path of at most 99. The size counts UTF-8 bytes, not characters.
    return folder.size() < sizeof AviExportRequest::outputDirectory;
}

// Without a file manager openUrl returns false; nothing more is to be done then.
void SystemFolderOpener(const std::string& folder) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder)));
}

} // namespace

// The widgets are children of the dialog, so Qt deletes them with it. The control and the prompts
// are held by reference and must outlive the dialog.
CAviConverterDlg::CAviConverterDlg(AviExportControl& control, UserPrompts& prompts,
                                   DriveTable drives, QWidget* parent)
    : QDialog(parent), m_control(control), m_prompts(prompts), m_drives(std::move(drives)),
      m_browseFolder(SystemFolderBrowser), m_openFolder(SystemFolderOpener),
      m_directoryEdit(new QLineEdit(this)),
      m_selectButton(new QPushButton("Select Directory", this)), m_caption(new CCaptionLabel(this)),
      m_frontVideo(new QCheckBox("Front video", this)),
      m_frontSound(new QCheckBox("Include Audio", this)),
      m_rearVideo(new QCheckBox("Rear Video", this)),
      m_rearSound(new QCheckBox("Include Audio", this)), m_recordTime(new CFlatComboBox(this)),
      m_progress(new QProgressBar(this)), m_startButton(new QPushButton("Start", this)),
      m_exitButton(new QPushButton("Exit", this)) {
    setWindowTitle("AVI Converter");
    setFixedSize(DialogUnits(0, 0, 248, 125).size());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kBackground);
    setPalette(palette);
    setAutoFillBackground(true);
    QFont font("DejaVu Sans");
    font.setPixelSize(11);
    setFont(font);

    auto* strip = new QLabel(this);
    strip->setPixmap(QPixmap::fromImage(AviConverterStrip()));
    strip->setGeometry(QRect(DialogUnits(1, 1, 0, 0).topLeft(), AviConverterStrip().size()));

    m_directoryEdit->setGeometry(DialogUnits(32, 4, 148, 14));
    m_directoryEdit->setReadOnly(true);
    m_selectButton->setGeometry(DialogUnits(184, 4, 60, 14));
    m_caption->setGeometry(DialogUnits(32, 28, 212, 12));
    m_caption->SetCaption(kCaptionBox, kBackground, Qt::white, "Option");
    m_frontVideo->setGeometry(DialogUnits(33, 46, 52, 10));
    m_frontSound->setGeometry(DialogUnits(108, 46, 59, 10));
    m_rearVideo->setGeometry(DialogUnits(33, 59, 52, 10));
    m_rearSound->setGeometry(DialogUnits(108, 59, 59, 10));
    for (QCheckBox* box : {m_frontVideo, m_frontSound, m_rearVideo, m_rearSound}) {
        box->setChecked(true);
        // This font is wider than the one the layout was drawn for: keep the text whole.
        box->resize(std::max(box->width(), box->sizeHint().width()), box->height());
    }
    auto* recordTimeText = new QLabel("Record time", this);
    recordTimeText->setGeometry(DialogUnits(33, 73, 60, 10));
    m_recordTime->setGeometry(DialogUnits(96, 72, 69, 12));
    // Start computes the seconds back from the index as (index + 1) * 10, so the entries must stay
    // in steps of ten without gaps.
    for (int i = 1; i <= kDurations; ++i) {
        m_recordTime->addItem(QStringLiteral("%1 Second").arg(i * 10));
    }
    m_recordTime->setCurrentIndex(0);
    m_progress->setGeometry(DialogUnits(30, 90, 215, 8));
    m_progress->setTextVisible(false);
    m_progress->hide();
    m_startButton->setGeometry(DialogUnits(140, 103, 50, 14));
    m_exitButton->setGeometry(DialogUnits(195, 103, 50, 14));
    // Push buttons in a dialog are auto-default unless told otherwise; without these calls the
    // Enter key would press one of them.
    m_startButton->setAutoDefault(false);
    m_exitButton->setAutoDefault(false);
    m_selectButton->setAutoDefault(false);

    connect(m_selectButton, &QPushButton::clicked, this, &CAviConverterDlg::OnSelectDirectory);
    // The clicked signal comes from the user, not from setChecked, so code that changes a box must
    // bring the dependent controls up to date itself.
    connect(m_frontVideo, &QCheckBox::clicked, this, &CAviConverterDlg::OnVideoBoxClicked);
    connect(m_rearVideo, &QCheckBox::clicked, this, &CAviConverterDlg::OnVideoBoxClicked);
    connect(m_startButton, &QPushButton::clicked, this, &CAviConverterDlg::OnStartStop);
    connect(m_exitButton, &QPushButton::clicked, this, &QDialog::reject);
}

void CAviConverterDlg::SetOutputDirectory(const std::string& directory) {
    m_outputDirectory = directory;
    m_directoryEdit->setText(QString::fromStdString(directory));
}

// A path that belongs to no known drive counts as off the card and is accepted.
bool CAviConverterDlg::IsOffTheCard(const std::string& path) const {
    const std::optional<Drive> drive = m_drives.DriveOf(path);
    return !drive || drive->type != DriveType::Removable;
}

// Asks again after each refused folder until one is accepted or the user cancels. Each round
// starts at the folder still shown, because a refused choice is not stored.
void CAviConverterDlg::OnSelectDirectory() {
    for (;;) {
        const std::optional<std::string> chosen =
            m_browseFolder(this, kBrowserTitle, m_directoryEdit->text().toStdString());
        if (!chosen) {
            return;
        }
        if (!chosen->empty() && FitsRequest(*chosen) && IsOffTheCard(*chosen)) {
            SetOutputDirectory(*chosen);
            return;
        }
        m_prompts.ShowMessage(kWrongDirectory, "Error");
    }
}

// A sound box is only disabled here and keeps its check mark, so the choice returns when its video
// is switched on again.
void CAviConverterDlg::OnVideoBoxClicked() {
    m_frontSound->setEnabled(m_frontVideo->isChecked());
    m_rearSound->setEnabled(m_rearVideo->isChecked());
    m_startButton->setEnabled(m_frontVideo->isChecked() || m_rearVideo->isChecked());
}

void CAviConverterDlg::OnStartStop() {
    if (Running()) {
        Stop();
    } else {
        Start();
    }
}

// Checks the channels and the path length itself, since SetOutputDirectory stores a path without
// testing it.
void CAviConverterDlg::Start() {
    if (!m_frontVideo->isChecked() && !m_rearVideo->isChecked()) {
        m_prompts.ShowMessage("Please select video channel.", "Error");
        return;
    }
    const std::string folder = m_directoryEdit->text().toStdString();
    if (!FitsRequest(folder)) {
        m_prompts.ShowMessage(kWrongDirectory, "Error");
        return;
    }
    AviExportRequest request;
    // The copy adds no terminating zero and leaves the last byte alone, so the field must already
    // hold zeros in a new request.
    folder.copy(request.outputDirectory, sizeof request.outputDirectory - 1);
    request.frontVideo = m_frontVideo->isChecked();
    // A disabled box can still be checked, so the request may ask for sound from a camera whose
    // video is off.
    request.frontSound = m_frontSound->isChecked();
    request.rearVideo = m_rearVideo->isChecked();
    request.rearSound = m_rearSound->isChecked();
    // The third entry has index 2 and gives (2 + 1) * 10 = 30 seconds.
    request.duration = (m_recordTime->currentIndex() + 1) * 10;
    if (!m_control.StartExport(request)) {
        accept(); // the export could not start: the dialog ends
        return;
    }
    // Read after StartExport, so the bar's range and value come from the job just started and not
    // from the request.
    const ExportStatus& job = m_control.Export();
    SetBusy(job.running);
    m_progress->setRange(0, job.duration);
    m_progress->setValue(job.seconds);
}

// The folder opens only when no write failed; otherwise the message from StopAndReport is all the
// user sees.
void CAviConverterDlg::Stop() {
    const bool whole = StopAndReport();
    SetBusy(false);
    if (whole) {
        m_openFolder(m_directoryEdit->text().toStdString());
    }
}

// The job must be stopped before its failures are read, because the list is complete only then.
bool CAviConverterDlg::StopAndReport() {
    m_control.StopExport();
    const std::vector<ExportFailure>& failures = m_control.Export().failures;
    if (failures.empty()) {
        return true;
    }
    std::string text = "The export could not be written completely.";
    for (const ExportFailure& failure : failures) {
        text += '\n';
        text += DescribeFailure(failure);
    }
    m_prompts.ShowMessage(text, "Error");
    return false;
}

// The start button stays enabled while busy, as it is then the Stop button. When the controls come
// back, each sound box follows its video box again instead of being enabled outright.
void CAviConverterDlg::SetBusy(bool busy) {
    m_startButton->setText(busy ? "Stop" : "Start");
    m_selectButton->setEnabled(!busy);
    m_frontVideo->setEnabled(!busy);
    m_rearVideo->setEnabled(!busy);
    m_recordTime->setEnabled(!busy);
    m_frontSound->setEnabled(!busy && m_frontVideo->isChecked());
    m_rearSound->setEnabled(!busy && m_rearVideo->isChecked());
    m_progress->setVisible(busy);
}

// A progress message can still arrive after the export was stopped; the running test drops it, so
// Stop does not run a second time.
void CAviConverterDlg::OnAviProgress() {
    const ExportStatus& job = m_control.Export();
    if (!job.running) {
        return;
    }
    m_progress->setValue(job.seconds);
    if (job.reachedEnd) {
        Stop();
    }
}

// Qt brings accept and reject here, including the accept in Start after a failed start, when
// nothing runs. StopAndReport is used instead of Stop so that closing the dialog opens no file
// manager. The folder is taken from the edit, the same text Start exports to, for OutputDirectory
// to return afterwards.
void CAviConverterDlg::done(int result) {
    if (Running()) {
        StopAndReport();
    }
    m_outputDirectory = m_directoryEdit->text().toStdString();
    QDialog::done(result);
}
