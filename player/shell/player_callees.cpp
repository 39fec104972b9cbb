// CPlayerDlg as the engine's callees: each call hands its values to the part that
// shows them. Playback thread; the widgets' setters used here are thread safe.
#include "avi_converter_dlg.h"
#include "compass_ctrl.h"
#include "gsensor_graph.h"
#include "player_dlg.h"
#include "seek_slider.h"
#include "speedometer_ctrl.h"
#include "track_speed.h"
#include "ui_thread.h"
#include "video_dlg.h"

#include <cstdio>

// The setters in this file run on the engine's thread and only pass values on; whatever needs the
// window itself goes through PostToUiThread or CallOnUiThread.
void CPlayerDlg::SliderSetRange(int minimum, int maximum) {
    m_slider->SetRange(minimum, maximum);
}

void CPlayerDlg::SliderSetPos(int position) {
    m_slider->SetPos(position);
    // Reads and clears the flag in one atomic step, so one pending jump posts one seek however
    // many positions follow. The seek is posted because the pending jump's path and position
    // belong to the UI thread.
    if (m_jumpPending.exchange(false)) {
        PostToUiThread(this, [this] { SeekToPendingJump(); });
    }
}

void CPlayerDlg::SliderEndOfFile() {
    m_slider->ResetAndDisable();
}

void CPlayerDlg::SetSpeed(int speed) {
    m_speedometer->SetSpeed(speed);
}

void CPlayerDlg::SetUnitText(const char* text) {
    m_speedometer->SetUnitText(text);
    // The std::string takes its own copy, because SetPosition needs the unit long after this call.
    m_gpsUnit = text;
}

void CPlayerDlg::SetGps(const asd::GpsRecord& record) {
    m_compass->SetGps(&record);
    // Kept because SetPosition receives only the coordinates, while the map also wants the speed.
    m_gpsSpeed = record.speed;
}

// The engine sends the record's position right after SetGps.
void CPlayerDlg::SetPosition(const char* latitude, const char* longitude) {
    // The stored speed is in the recording's unit and is converted only here, so SetUnitText and
    // SetGps must both have run before for the map to show the right km/h.
    m_mapPosition.Set(latitude, longitude, SpeedInKmh(m_gpsSpeed, m_gpsUnit));
}

void CPlayerDlg::SetHistory(GSensorHistory& history, int index) {
    m_graph->SetHistory(&history, index);
}

void CPlayerDlg::AddSample(const asd::GSensorSample& sample, int index) {
    m_graph->AddSample(sample, index);
}

void CPlayerDlg::SetIndex(int index) {
    m_graph->SetIndex(index);
}

const std::uint8_t* CPlayerDlg::Decode(int channel, const std::uint8_t* data, std::uint32_t length,
                                       int width, int height) {
    // Each channel has its own decoder; channel indexes an array of two, so it must be 0 or 1.
    return m_decoders[channel].Decode(data, length, width, height);
}

void CPlayerDlg::ResetDecoder(int channel) {
    m_decoders[channel].Reset();
}

void CPlayerDlg::Present(int channel, const std::uint8_t* frame, int rectIndex, int width,
                         int height, int rowOrder, std::int32_t seconds,
                         std::int32_t microseconds) {
    // Both parts are stored as one atomic value, so a reader on another thread cannot pair the
    // seconds of one frame with the microseconds of the next.
    m_lastCapture[channel] = CaptureTime{seconds, microseconds};
    m_videos[channel]->Presenter().Present(frame, rectIndex, width, height, rowOrder, seconds,
                                           microseconds);
}

void CPlayerDlg::SetVehicleNumber(const char* text) {
    for (CVideoDlg* video : m_videos) {
        video->Presenter().SetVehicleNumber(text);
    }
}

void CPlayerDlg::SetFileVersion(int version) {
    for (CVideoDlg* video : m_videos) {
        video->Presenter().SetFileVersion(version);
    }
}

void CPlayerDlg::SetFilePath(const char* path) {
    m_playbackFilePath = path;
    // A new recording: the frames of the one before never name its exports.
    for (std::atomic<CaptureTime>& last : m_lastCapture) {
        // Its microseconds are -1, which no real frame has, so a frame captured at second 0 still
        // differs from no frame at all.
        last = kNoCapture;
    }
    for (CVideoDlg* video : m_videos) {
        video->Presenter().SetFilePath(path);
    }
    // The path is copied into the lambda, which may run after the caller's buffer has changed.
    PostToUiThread(this, [this, started = std::string(path)] { RecordingStarted(started); });
}

void CPlayerDlg::SetDateText(int channel, const char* text) {
    m_videos[channel]->Presenter().SetDateText(text);
}

void CPlayerDlg::GetOverlayText(int channel, char* out, std::size_t size) {
    // Writes at most size - 1 characters and a terminator, cutting a longer text. The "%s" keeps a
    // percent sign in the overlay from being read as a format.
    std::snprintf(out, size, "%s", m_videos[channel]->Presenter().OverlayText().c_str());
}

std::uint32_t CPlayerDlg::SpeakerGetPosition() {
    return static_cast<std::uint32_t>(m_speaker.GetPosition());
}

int CPlayerDlg::SpeakerWrite(const std::uint8_t* block, std::uint32_t length) {
    return m_speaker.Write(block, length);
}

void CPlayerDlg::AviWriteFrame(int channel, const FrameBitmapInfo& info, const std::uint8_t* frame,
                               int position, const char* text) {
    m_exportJob.Writers().Writer(channel).WriteFrame(info, frame, position, text);
}

void CPlayerDlg::AviWriteSound(int channel, const std::uint8_t* block, std::uint32_t length) {
    m_exportJob.Writers().Writer(channel).WriteSound(block, length);
}

// UM_AVI_PROGRESS to the export job and its dialog, answered before the engine goes on.
void CPlayerDlg::AviProgress(int wParam, int lParam) {
    if (m_state.running == 0) {
        return; // playback is ending: the UI thread may be waiting for this thread
    }
    CallOnUiThread(this, [&] {
        m_exportJob.Report(wParam, static_cast<AviProgressCode>(lParam));
        // The dialog may be closed while the export runs; the job gets its report either way.
        if (m_exportDlg) {
            m_exportDlg->OnAviProgress();
        }
    });
}

void CPlayerDlg::StateWritten(PlayerState state, bool direct) {
    // A direct write skips the video windows, but the handling of Stopped below applies to both
    // kinds.
    if (!direct) {
        for (CVideoDlg* video : m_videos) {
            video->SetState(static_cast<int>(state));
        }
    }
    if (state == PlayerState::Stopped) {
        // Must be worked out here: inside the posted lambda the current thread is the UI thread,
        // so the comparison would always be false there.
        const bool byEngine = QThread::currentThread() != thread();
        PostToUiThread(this, [this, byEngine] {
            PlaybackStopped();
            if (byEngine) {
                PlaybackEndedByEngine();
            }
        });
    }
}

void CPlayerDlg::EnableTransportButtons(bool enabled) {
    // The face's buttons are changed on the UI thread, so they may follow a moment after the
    // slider, which is switched at once.
    PostToUiThread(this, [this, enabled] { EnableFaceTransport(enabled); });
    m_slider->Enable(enabled);
}

void CPlayerDlg::ShowLogos(bool show) {
    for (CVideoDlg* video : m_videos) {
        video->ShowLogo(show);
    }
}
