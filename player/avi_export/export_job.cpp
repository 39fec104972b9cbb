#include "export_job.h"

#include "player_ops.h"

bool ExportJob::Start(const AviExportRequest& request, const std::string& baseName,
                      UserPrompts& prompts) {
    // The terms are in place before export mode is switched on.
    m_request = request;
    m_status = {};
    m_state.exportTerms = TermsOf(request);
    m_state.exportElapsed = 0;
    m_state.exportSecondsReported = 0;
    if (m_writers.OpenWriters(request, baseName, prompts) != 0) {
        m_writers.CloseAndDelete();
        return false;
    }
    m_status.running = true;
    m_status.duration = request.duration;
    m_state.exportActive = 1;
    SetState(m_state, m_callees, PlayerState::Playing);
    return true;
}

void ExportJob::Report(int seconds, AviProgressCode code) {
    if (!m_status.running) {
        return; // a report that crossed the stop
    }
    m_status.seconds = seconds;
    m_status.reachedEnd = code == kAviProgressDone;
}

void ExportJob::Stop() {
    if (m_state.running == 1) {
        SetState(m_state, m_callees, PlayerState::Paused);
    }
    m_state.exportActive = 0;
    // Close waits for a frame or sound block being handed over and for the queued
    // ones to be written; a write that comes later finds the writer closed.
    m_status.failures = m_writers.CloseChosen(m_request);
    m_status.running = false;
}
