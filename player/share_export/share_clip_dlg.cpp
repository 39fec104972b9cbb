/*
 * Builds the clip form, turns it into a ClipRequest and runs that on a worker thread while the
 * dialog shows progress. OnShare reads the controls on the UI thread, and the worker gets copies,
 * sharing only the m_cancelled flag with the dialog. Progress and the result return as queued
 * calls to OnProgress and OnDone. A joinable m_worker is what counts as running, so that state
 * lasts until OnDone joins the thread, even if the job itself has already returned. Cancelling
 * only sets the flag, and the outcome still arrives through OnDone.
 */
#include "share_clip_dlg.h"

#include "capture_stamp.h"
#include "overlay_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The bar counts in thousandths, so a fraction of 0.25 shows as 250.
constexpr int kProgressSteps = 1000;
constexpr double kLongestSide = 600; // seconds before or after the position

QString PositionText(std::optional<asd::CaptureMicros> position) {
    if (!position) {
        return QStringLiteral("nothing shown yet: the clip starts at the first frame");
    }
    // Fractions of a second are cut off: 12900000 microseconds give 12.
    const auto seconds = static_cast<std::int32_t>(*position / 1000000);
    return QString::fromLatin1(TextToDraw(FormatOverlayText("", seconds).substr(2)));
}

} // namespace

// Each list entry carries its enum value or capture time as item data. Request and Centre read
// that data, not the index, so entries can be reordered or reworded without touching them.
CShareClipDlg::CShareClipDlg(ShareClipSource source, QWidget* parent)
    : QDialog(parent), m_source(std::move(source)) {
    setWindowTitle(QStringLiteral("Share clip"));

    m_layout = new QComboBox(this);
    m_layout->addItem(QStringLiteral("Side by side (1280x480)"), int(ClipLayout::SideBySide));
    m_layout->addItem(QStringLiteral("Front with rear inset (640x480)"), int(ClipLayout::Pip));
    m_layout->addItem(QStringLiteral("Front camera (640x480)"), int(ClipLayout::Front));
    m_layout->addItem(QStringLiteral("Rear camera (640x480)"), int(ClipLayout::Rear));
    m_corner = new QComboBox(this);
    m_corner->addItem(QStringLiteral("Top left"), int(PipCorner::TopLeft));
    m_corner->addItem(QStringLiteral("Top right"), int(PipCorner::TopRight));
    m_corner->addItem(QStringLiteral("Bottom left"), int(PipCorner::BottomLeft));
    m_corner->addItem(QStringLiteral("Bottom right"), int(PipCorner::BottomRight));
    // Top right, by position in the list above; this default does depend on the order of the
    // entries.
    m_corner->setCurrentIndex(1);
    m_mirror = new QCheckBox(QStringLiteral("As a rear-view mirror"), this);
    m_mirror->setChecked(true);
    auto* inset = new QHBoxLayout;
    inset->addWidget(m_corner);
    inset->addWidget(m_mirror);
    const auto insetShown = [this] {
        const bool pip = m_layout->currentData().toInt() == int(ClipLayout::Pip);
        m_corner->setEnabled(pip);
        m_mirror->setEnabled(pip);
    };
    connect(m_layout, &QComboBox::currentIndexChanged, this, insetShown);
    // The signal fires only on a change, so the initial state is set by hand.
    insetShown();

    const auto seconds = [this](double value) {
        auto* box = new QDoubleSpinBox(this);
        box->setRange(0, kLongestSide);
        box->setDecimals(1);
        box->setSuffix(QStringLiteral(" s"));
        box->setValue(value);
        return box;
    };
    m_around = new QComboBox(this);
    // Without a position the entry carries an invalid QVariant, which Centre reports as no centre.
    m_around->addItem(QStringLiteral("The picture shown: ") + PositionText(m_source.position),
                      m_source.position ? QVariant::fromValue<qlonglong>(*m_source.position)
                                        : QVariant());
    for (const ShareClipSource::Moment& event : m_source.events) {
        m_around->addItem(QString::fromStdString(event.label),
                          QVariant::fromValue<qlonglong>(event.capture));
    }
    // With a centre the clip starts out as 10 s either side of it. Without one it runs from the
    // first frame, so only After counts, and it starts at 20 s.
    m_before = seconds(m_source.position ? 10 : 0);
    m_after = seconds(m_source.position ? 10 : 20);
    m_before->setEnabled(m_source.position.has_value());
    connect(m_around, &QComboBox::currentIndexChanged, this, [this] {
        const bool centred = Centre().has_value();
        // A disabled Before box means that the previous entry had no centre, so its 0 and 20 s
        // give way to 10 and 10. Moving between two centred entries keeps what the user typed.
        if (centred && !m_before->isEnabled()) {
            m_before->setValue(10);
            m_after->setValue(10);
        }
        m_before->setEnabled(centred);
    });
    auto* range = new QHBoxLayout;
    range->addWidget(new QLabel(QStringLiteral("Before:"), this));
    range->addWidget(m_before);
    range->addWidget(new QLabel(QStringLiteral("After:"), this));
    range->addWidget(m_after);

    m_sound = new QComboBox(this);
    m_sound->addItem(QStringLiteral("Front camera's sound"), int(ClipSound::Front));
    m_sound->addItem(QStringLiteral("Rear camera's sound"), int(ClipSound::Rear));
    m_sound->addItem(QStringLiteral("No sound"), int(ClipSound::None));

    m_file = new QLineEdit(DefaultFileName(m_source.position), this);
    m_file->setMinimumWidth(360);
    m_browse = new QPushButton(QStringLiteral("Browse..."), this);
    connect(m_browse, &QPushButton::clicked, this, &CShareClipDlg::OnBrowse);
    auto* file = new QHBoxLayout;
    file->addWidget(m_file);
    file->addWidget(m_browse);
    m_keep =
        new QCheckBox(QStringLiteral("On Cancel, keep what is written as a shorter clip"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Layout:"), m_layout);
    form->addRow(QStringLiteral("Rear inset:"), inset);
    form->addRow(QStringLiteral("Around:"), m_around);
    form->addRow(QStringLiteral("Range:"), range);
    form->addRow(QStringLiteral("Sound:"), m_sound);
    form->addRow(QStringLiteral("File:"), file);
    form->addRow(QString(), m_keep);

    m_progress = new QProgressBar(this);
    m_progress->setRange(0, kProgressSteps);
    m_progress->setValue(0);
    m_status = new QLabel(this);
    m_status->setWordWrap(true);
    m_share = new QPushButton(QStringLiteral("Share"), this);
    m_share->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Close"), this);
    auto* buttons = new QDialogButtonBox(this);
    // The roles only place the buttons. The box's own accepted signal is not connected, so Share
    // leaves the dialog open to show the progress.
    buttons->addButton(m_share, QDialogButtonBox::AcceptRole);
    buttons->addButton(m_cancel, QDialogButtonBox::RejectRole);
    connect(m_share, &QPushButton::clicked, this, &CShareClipDlg::OnShare);
    connect(m_cancel, &QPushButton::clicked, this, &CShareClipDlg::reject);

    auto* page = new QVBoxLayout(this);
    page->addLayout(form);
    page->addWidget(m_progress);
    page->addWidget(m_status);
    page->addWidget(buttons);
}

CShareClipDlg::~CShareClipDlg() {
    // Set before the join, which would otherwise wait for the whole clip to be made. The worker
    // uses members of this object, so it must have ended before they are destroyed; calls it
    // queued but that have not run are dropped by Qt along with the dialog.
    m_cancelled = true;
    StopWorker();
}

QString CShareClipDlg::DefaultFileName(std::optional<asd::CaptureMicros> position) {
    QString name = QStringLiteral("clip.mp4");
    if (position) {
        const std::string stamp = CaptureStamp(static_cast<std::int32_t>(*position / 1000000), 0);
        // "2026-03-14 08-30-13.000": to the second.
        name = QStringLiteral("clip %1.mp4").arg(QString::fromStdString(stamp.substr(0, 19)));
    }
    // Qt returns an empty string when it can determine no such folder, hence the home folder as a
    // fallback.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    return QDir(folder.isEmpty() ? QDir::homePath() : folder).filePath(name);
}

ClipRequest CShareClipDlg::Request() const {
    ClipRequest request;
    request.files = m_source.files;
    request.out = m_file->text().toStdString();
    request.layout = static_cast<ClipLayout>(m_layout->currentData().toInt());
    request.corner = static_cast<PipCorner>(m_corner->currentData().toInt());
    request.mirror = m_mirror->isChecked();
    request.sound = static_cast<ClipSound>(m_sound->currentData().toInt());
    // With a centre, Before and After both count. Without one the Before value is ignored,
    // whatever the box still shows, and After becomes the length: 20 means 20 seconds.
    if (const std::optional<asd::CaptureMicros> centre = Centre()) {
        request.range.around = ClipTime{0, centre};
        request.range.before = m_before->value();
        request.range.after = m_after->value();
    } else {
        request.range.seconds = m_after->value();
    }
    return request;
}

void CShareClipDlg::OnBrowse() {
    const QString chosen = QFileDialog::getSaveFileName(
        this, QStringLiteral("Share clip"), m_file->text(), QStringLiteral("MP4 video (*.mp4)"));
    // Empty when the user cancelled the file dialog; the old name then stays.
    if (!chosen.isEmpty()) {
        // "trip" becomes "trip.mp4" and "trip.MP4" stays as it is, while "trip.avi" becomes
        // "trip.avi.mp4".
        m_file->setText(chosen.endsWith(QStringLiteral(".mp4"), Qt::CaseInsensitive)
                            ? chosen
                            : chosen + QStringLiteral(".mp4"));
    }
}

void CShareClipDlg::OnShare() {
    // Assigning to a std::thread that is still joinable ends the program, so a second start has to
    // be refused here.
    if (Running()) {
        return;
    }
    // Taken on the UI thread, because the worker must not read widgets.
    const ClipRequest request = Request();
    const bool centred = Centre().has_value();
    // Either side may be 0 when there is a centre, as long as the sum is not: 0 before and 5 after
    // is a valid range.
    if (request.out.empty() || (!centred && m_after->value() <= 0) ||
        (centred && m_before->value() + m_after->value() <= 0)) {
        m_status->setText(QStringLiteral("Choose a file and a range longer than 0 s."));
        return;
    }
    const QFileInfo folder(QFileInfo(m_file->text()).absolutePath());
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder.absoluteFilePath())) {
        m_status->setText(
            QStringLiteral("The folder %1 cannot be created.").arg(folder.absoluteFilePath()));
        return;
    }
    // The flag may still be set from an earlier cancelled clip, so it is reset before the new
    // thread can see it.
    m_cancelled = false;
    m_started = std::chrono::steady_clock::now();
    m_progress->setValue(0);
    m_status->setText(QStringLiteral("Writing %1 ...").arg(m_file->text()));
    SetBusy(true);
    const bool keep = m_keep->isChecked();
    // The request, the keep choice and the password are captured by value, so later edits do not
    // reach a running clip. Only the cancel flag is used in place, through a pointer into this
    // dialog.
    m_worker = std::thread([this, request, keep, password = m_source.password] {
        ClipControl control;
        control.cancel = &m_cancelled;
        control.keepOnCancel = keep;
        control.password = password;
        control.progress = [this](double fraction) {
            // Runs on the worker thread, where widgets are off limits. The queued call carries the
            // fraction over to the UI thread.
            QMetaObject::invokeMethod(
                this, [this, fraction] { OnProgress(fraction); }, Qt::QueuedConnection);
        };
        const ClipResult result = RunClip(request, control);
        // The result is copied into the queued call, since the worker's own copy goes away as the
        // thread ends.
        QMetaObject::invokeMethod(
            this, [this, result] { OnDone(result); }, Qt::QueuedConnection);
    });
}

void CShareClipDlg::OnProgress(double fraction) {
    // Once OnDone has joined the worker, a progress call can no longer overwrite the final status.
    if (!Running()) {
        return;
    }
    m_progress->setValue(static_cast<int>(std::lround(fraction * kProgressSteps)));
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - m_started).count();
    // Assumes a steady pace: 10 s spent at a fraction of 0.25 leaves 10 * 0.75 / 0.25 = 30 s.
    // Below 2 % the estimate would swing wildly, and at 0 it would divide by zero.
    if (fraction > 0.02) {
        const double left = elapsed * (1 - fraction) / fraction;
        m_status->setText(QStringLiteral("Writing %1 ... about %2 s left")
                              .arg(m_file->text())
                              .arg(static_cast<int>(std::ceil(left))));
    }
}

void CShareClipDlg::OnDone(const ClipResult& result) {
    // Joined first, because this is what makes Running() false; until then OnShare and closing the
    // dialog are both refused. The wait is short, as posting this call was the worker's last step.
    StopWorker();
    SetBusy(false);
    if (result.whole) {
        m_progress->setValue(kProgressSteps);
        QString text =
            QStringLiteral("Saved %1 (%2 s).").arg(m_file->text()).arg(result.seconds, 0, 'f', 1);
        if (!result.note.empty()) {
            text += QStringLiteral(" Note: ") + QString::fromStdString(result.note) + ".";
        }
        m_status->setText(text);
    } else if (result.cancelled) {
        m_progress->setValue(0);
        m_status->setText(QStringLiteral("Cancelled: no file was written."));
    } else {
        m_status->setText(QStringLiteral("Could not write the clip: ") +
                          QString::fromStdString(result.error));
    }
    // Emitted last, so that a listener finds the controls enabled, the status set and the dialog
    // ready for another clip.
    emit Finished(result.whole);
}

void CShareClipDlg::reject() {
    if (Running()) {
        // The dialog stays open while the worker winds down, and closing it takes another request
        // after OnDone has run.
        m_cancelled = true; // OnDone reports the outcome
        return;
    }
    QDialog::reject();
}

void CShareClipDlg::StopWorker() {
    // Joining a thread that was never started or is already joined would throw, so this can be
    // called at any time.
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

void CShareClipDlg::SetBusy(bool busy) {
    // Cancel is left out of the list, since it has to stay usable while a clip is being written.
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_layout, m_around, m_corner, m_mirror, m_before, m_after, m_sound,
                                         m_file, m_browse, m_keep, m_share}) {
        control->setEnabled(!busy);
    }
    // The loop has just enabled everything, so the controls that depend on the layout or on a
    // centre get their own state back afterwards.
    if (!busy) {
        const bool pip = m_layout->currentData().toInt() == int(ClipLayout::Pip);
        m_corner->setEnabled(pip);
        m_mirror->setEnabled(pip);
        m_before->setEnabled(Centre().has_value());
    }
    m_cancel->setText(busy ? QStringLiteral("Cancel") : QStringLiteral("Close"));
}

std::optional<asd::CaptureMicros> CShareClipDlg::Centre() const {
    const QVariant chosen = m_around->currentData();
    // Validity is tested, not the value, so a capture time of 0 still counts as a centre.
    if (!chosen.isValid()) {
        return std::nullopt;
    }
    return static_cast<asd::CaptureMicros>(chosen.toLongLong());
}
