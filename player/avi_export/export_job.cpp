#include "export_job.h"

#include "player_ops.h"

bool ExportJob::Start(const AviExportRequest& request, const std::string& baseName,
                      UserPrompts& prompts) {
    // The terms are in place before export mode is switched on.
    m_request = request;
    m_state.exportTerms = TermsOf(request);
    m_state.exportElapsed = 0;
    m_state.exportSecondsReported = 0;
    if (m_writers.OpenWriters(request, baseName, prompts) != 0) {
        m_writers.CloseAndDelete();
        return false;
    }
    m_state.exportActive = 1;
    SetState(m_state, m_callees, PlayerState::Playing);
    return true;
}

std::vector<ExportFailure> ExportJob::Stop() {
    if (m_state.running == 1) {
        SetState(m_state, m_callees, PlayerState::Paused);
    }
    m_state.exportActive = 0;
    // Close waits for a frame or sound block being handed over and for the queued
    // ones to be written; a write that comes later finds the writer closed.
    return m_writers.CloseChosen(m_request);
}
