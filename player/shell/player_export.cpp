// CPlayerDlg: the AVI export command ("BtnSave") and the export dialog's start and
// stop requests (UM_AVI_CONTROL).
#include "player_dlg.h"

#include "avi_converter_dlg.h"
#include "capture_stamp.h"
#include "player_ops.h"

CAviConverterDlg* CPlayerDlg::ExportDialog() const {
    return m_exportDlg;
}

void CPlayerDlg::AviExportCommand() {
    if (m_state.running != 1) {
        m_prompts->ShowMessage("Please playback the file that you want change to AVI file.",
                               "Information");
        return;
    }
    const PlayerState saved = m_state.state;
    SetState(m_state, Callees(), PlayerState::Paused);
    CAviConverterDlg dialog(*this, *m_prompts, m_drives);
    dialog.SetOutputDirectory(m_outputFolder);
    m_exportDlg = &dialog;
    dialog.exec();
    m_exportDlg = nullptr;
    m_outputFolder = dialog.OutputDirectory();
    // Playback may have ended under the dialog (a version error, the card pulled): it
    // stays stopped, as the face shows it.
    if (m_state.running == 1) {
        SetState(m_state, Callees(), saved);
    }
}

bool CPlayerDlg::StartExport(const AviExportRequest& request) {
    // Named after the front camera's frame, or the rear's in a recording without front frames.
    const CaptureTime front = m_lastCapture[1];
    const CaptureTime time =
        front.microseconds != kNoCapture.microseconds ? front : m_lastCapture[0].load();
    return m_exportJob.Start(request, CaptureStamp(time.seconds, time.microseconds), *m_prompts);
}

void CPlayerDlg::StopExport() {
    m_exportJob.Stop();
}
