// CPlayerDlg: saving what both video windows show as PNG files.
#include "player_dlg.h"

#include "compass_ctrl.h"
#include "gsensor_graph.h"
#include "snapshot_name.h"
#include "snapshot_writer.h"
#include "speedometer_ctrl.h"
#include "telemetry_text.h"
#include "video_dlg.h"

#include <QDir>
#include <QStandardPaths>

namespace {

// These index m_videos, and the front camera is 1, not 0. The loop in SaveSnapshots names the
// front first, so its file also leads the message.
constexpr int kFrontIndex = 1;
constexpr int kRearIndex = 0;

} // namespace

QString CPlayerDlg::SnapshotFolder() const {
    return QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
}

void CPlayerDlg::SaveSnapshots() {
    const QString folder = SnapshotFolder();
    // Qt returns an empty path when it knows no such location. mkpath also succeeds when the
    // folder is already there, so repeated snapshots pass.
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        m_prompts->ShowMessage("The folder " + folder.toStdString() + " cannot be created.",
                               "Snapshot");
        return;
    }
    // Read once before the loop, so that both files carry the same telemetry line.
    const std::string telemetryLine = telemetry::SnapshotTelemetryLine(
        m_compass->Text(), telemetry::SpeedText(m_speedometer->Speed(), m_speedometer->UnitText()),
        m_compass->Heading(), m_graph->Labels());
    QStringList saved;
    QStringList failed;
    for (const int index : {kFrontIndex, kRearIndex}) {
        // A window that shows its logo has no picture to save. It is skipped without counting as a
        // failure, so one camera alone still gives a plain "Saved" message.
        if (m_videos[index]->IsLogoVisible()) {
            continue;
        }
        const CDxVideoOut::ShownPicture picture = m_videos[index]->Presenter().Shown();
        if (picture.image.isNull()) {
            continue;
        }
        // The name is built from the time that came with this very picture, so the front and rear
        // files can carry different times.
        const std::string name = SnapshotFileName(picture.seconds, picture.microseconds,
                                                  index == kFrontIndex ? "front" : "rear");
        const QString path = QDir(folder).filePath(QString::fromStdString(name));
        // An empty string means success. A failure is only noted, so the other window's picture
        // still gets its turn.
        const QString error =
            SaveSnapshot(picture.image, path, QString::fromStdString(telemetryLine));
        if (error.isEmpty()) {
            saved << path;
        } else {
            failed << path + QStringLiteral(": ") + error;
        }
    }
    QString text;
    // Both lists are empty only when both windows were skipped; a failed save leaves an entry in
    // the second list.
    if (saved.isEmpty() && failed.isEmpty()) {
        text = QStringLiteral("There is no picture to save: play a recording first.");
    } else {
        if (!saved.isEmpty()) {
            text = QStringLiteral("Saved:\n") + saved.join(QLatin1Char('\n'));
        }
        if (!failed.isEmpty()) {
            // The blank line is needed only when a "Saved" part stands above.
            text += (text.isEmpty() ? QString() : QStringLiteral("\n\n")) +
                    QStringLiteral("Could not save:\n") + failed.join(QLatin1Char('\n'));
        }
    }
    m_prompts->ShowMessage(text.toStdString(), "Snapshot");
}
