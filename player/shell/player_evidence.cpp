// CPlayerDlg: the incident report at the frame shown and an evidence bundle of the
// recording playing. Both run on the UI thread with playback paused; the report takes
// well under a second, a bundle about a second per recording.
#include "player_dlg.h"

#include "bundle.h"
#include "capture_time.h"
#include "incident_report.h"
#include "player_ops.h"
#include "video_dlg.h"

#include <QGuiApplication>

#include <optional>

namespace {

constexpr int kFrontChannel = 1;

struct ShownMoment {
    std::filesystem::path recording;
    asd::CaptureMicros capture = 0;
};

// Pauses a running playback while it lives and lets it go on afterwards, unless it
// ended meanwhile; shows the wait cursor.
class PausedForEvidence {
public:
    PausedForEvidence(EngineState& state, PlaybackCallees& callees)
        : m_state(state), m_callees(callees), m_saved(state.state) {
        if (m_state.running == 1) {
            SetState(m_state, m_callees, PlayerState::Paused);
        }
    }
    ~PausedForEvidence() {
        if (m_state.running == 1) {
            SetState(m_state, m_callees, m_saved);
        }
    }
    PausedForEvidence(const PausedForEvidence&) = delete;
    PausedForEvidence& operator=(const PausedForEvidence&) = delete;

private:
    EngineState& m_state;
    PlaybackCallees& m_callees;
    PlayerState m_saved;
};

class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The recording playing and the capture time of the front camera's frame shown (the
// rear's in a recording without front frames); none before a frame was shown.
std::optional<ShownMoment> Shown(const std::array<CVideoDlg*, 2>& videos,
                                 const std::array<std::atomic<CaptureTime>, 2>& last,
                                 CaptureTime none) {
    for (int channel : {kFrontChannel, 1 - kFrontChannel}) {
        const CaptureTime time = last[channel];
        const std::string path = videos[channel]->Presenter().FilePath();
        if (time.microseconds != none.microseconds && !path.empty()) {
            return ShownMoment{path, std::int64_t{time.seconds} * 1000000 + time.microseconds};
        }
    }
    return std::nullopt;
}

} // namespace

void CPlayerDlg::WriteReportCommand() {
    const auto moment = Shown(m_videos, m_lastCapture, kNoCapture);
    if (!moment) {
        m_prompts->ShowMessage("Please play the recording that you want a report of.",
                               "Incident report");
        return;
    }
    PausedForEvidence paused(m_state, *this);
    const auto folder = m_prompts->ChooseFolder("Save the incident report in");
    if (!folder) {
        return;
    }
    const std::filesystem::path out = std::filesystem::path(*folder) /
                                      evidence::ReportFileName(moment->recording, moment->capture);
    std::string error;
    {
        WaitCursor wait;
        error = evidence::WriteIncidentReport({moment->recording, moment->capture, 10, 5, {}, out});
    }
    m_prompts->ShowMessage(error.empty() ? "Saved:\n" + out.string()
                                         : "Could not write the report:\n" + error,
                           "Incident report");
}

void CPlayerDlg::EvidenceBundleCommand() {
    const auto moment = Shown(m_videos, m_lastCapture, kNoCapture);
    if (!moment) {
        m_prompts->ShowMessage("Please play the recording that you want an evidence bundle of.",
                               "Evidence bundle");
        return;
    }
    PausedForEvidence paused(m_state, *this);
    const auto folder = m_prompts->ChooseFolder("Make the evidence bundle in");
    if (!folder) {
        return;
    }
    // A new folder of its own, named after the recording and the moment.
    std::string name = evidence::ReportFileName(moment->recording, moment->capture);
    name.replace(name.find("-report-"), 8, "-evidence-");
    name.erase(name.size() - 4);
    evidence::BundleRequest request;
    request.recordings = {moment->recording};
    request.folder = std::filesystem::path(*folder) / name;
    request.writeReports = [&moment](const std::filesystem::path& reports) {
        return evidence::WriteIncidentReport(
            {moment->recording,
             moment->capture,
             10,
             5,
             {},
             reports / evidence::ReportFileName(moment->recording, moment->capture)});
    };
    std::string error;
    std::optional<evidence::BundleResult> bundle;
    {
        WaitCursor wait;
        bundle = evidence::MakeBundle(request, error);
    }
    m_prompts->ShowMessage(bundle
                               ? "Evidence bundle made:\n" + request.folder.string() +
                                     "\n\nCheck it with: asdtool verify " + request.folder.string()
                               : "Could not make the evidence bundle:\n" + error,
                           "Evidence bundle");
}
