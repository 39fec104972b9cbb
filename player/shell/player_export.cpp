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

void CPlayerDlg::StartExport(const AviExportRequest& request) {
    // The terms are in place before export mode is switched on.
    m_exportRequest = request;
    m_state.exportTerms = TermsOf(request);
    m_state.exportElapsed = 0;
    m_state.exportSecondsReported = 0;
    if (OpenWriters() != 0) {
        m_exportWriters.CloseAndDelete();
        if (m_exportDlg) {
            m_exportDlg->OnAviProgress(0, 2);
        }
        return;
    }
    m_state.exportActive = 1;
    SetState(m_state, Callees(), PlayerState::Playing);
}

std::vector<ExportFailure> CPlayerDlg::StopExport() {
    if (m_state.running == 1) {
        SetState(m_state, Callees(), PlayerState::Paused);
    }
    m_state.exportActive = 0;
    // Close waits for a frame or sound block being handed over and for the queued
    // ones to be written; a write that comes later finds the writer closed.
    return m_exportWriters.CloseChosen(m_exportRequest);
}

int CPlayerDlg::OpenWriters() {
    // The front camera's frame, or the rear's in a recording without front frames.
    const CaptureTime front = m_lastCapture[1];
    const CaptureTime time =
        front.microseconds != kNoCapture.microseconds ? front : m_lastCapture[0].load();
    return m_exportWriters.OpenWriters(m_exportRequest,
                                       CaptureStamp(time.seconds, time.microseconds), *m_prompts);
}
