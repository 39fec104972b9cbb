// CPlayerDlg: the incident report at the frame shown and an evidence bundle of the
// recording playing. Both run on the UI thread with playback paused; the report takes
// well under a second, a bundle about a second per recording.
#include "player_dlg.h"

#include "bundle.h"
#include "capture_stamp.h"
#include "incident_report.h"
#include "player_ops.h"
#include "video_dlg.h"

#include <QGuiApplication>

#include <functional>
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
    PausedForEvidence(EngineState& state, PlaybackCallees callees)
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
    PlaybackCallees m_callees;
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

// The report of the moment into `folder`; "" or what failed.
std::string WriteReportInto(const ShownMoment& moment, const std::filesystem::path& folder) {
    return evidence::WriteIncidentReport(
        {moment.recording,
         moment.capture,
         10,
         5,
         {},
         folder / evidence::ReportFileName(moment.recording, moment.capture)});
}

// With playback paused, asks for a folder and runs `work` there under the wait cursor,
// then shows the message it returns.
using EvidenceWork =
    std::function<std::string(const ShownMoment&, const std::filesystem::path& folder)>;
void RunInChosenFolder(EngineState& state, PlaybackCallees callees, UserPrompts& prompts,
                       const std::optional<ShownMoment>& moment, const std::string& caption,
                       const std::string& folderTitle, const EvidenceWork& work) {
    if (!moment) {
        prompts.ShowMessage("Please play a recording first: the " + caption +
                                " is made at the frame shown.",
                            caption);
        return;
    }
    PausedForEvidence paused(state, callees);
    const auto folder = prompts.ChooseFolder(folderTitle);
    if (!folder) {
        return;
    }
    std::string message;
    {
        WaitCursor wait;
        message = work(*moment, *folder);
    }
    prompts.ShowMessage(message, caption);
}

} // namespace

void CPlayerDlg::WriteReportCommand() {
    RunInChosenFolder(m_state, Callees(), *m_prompts, Shown(m_videos, m_lastCapture, kNoCapture),
                      "Incident report", "Save the incident report in",
                      [](const ShownMoment& moment, const std::filesystem::path& folder) {
                          const std::string error = WriteReportInto(moment, folder);
                          return error.empty()
                                     ? "Saved:\n" + (folder / evidence::ReportFileName(
                                                                  moment.recording, moment.capture))
                                                        .string()
                                     : "Could not write the report:\n" + error;
                      });
}

void CPlayerDlg::EvidenceBundleCommand() {
    RunInChosenFolder(m_state, Callees(), *m_prompts, Shown(m_videos, m_lastCapture, kNoCapture),
                      "Evidence bundle", "Make the evidence bundle in",
                      [](const ShownMoment& moment, const std::filesystem::path& folder) {
                          // A new folder of its own, named after the recording and the moment.
                          std::string name =
                              evidence::ReportFileName(moment.recording, moment.capture);
                          name.replace(name.find("-report-"), 8, "-evidence-");
                          name.erase(name.size() - 4);
                          evidence::BundleRequest request;
                          request.recordings = {moment.recording};
                          request.folder = folder / name;
                          request.writeReports = [&moment](const std::filesystem::path& reports) {
                              return WriteReportInto(moment, reports);
                          };
                          std::string error;
                          return evidence::MakeBundle(request, error)
                                     ? "Evidence bundle made:\n" + request.folder.string() +
                                           "\n\nCheck it with: asdtool verify " +
                                           request.folder.string()
                                     : "Could not make the evidence bundle:\n" + error;
                      });
}
