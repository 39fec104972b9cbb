// CPlayerDlg as the engine's callees: each call hands its values to the part that
// shows them. Playback thread; the widgets' setters used here are thread safe.
#include "compass_ctrl.h"
#include "gsensor_graph.h"
#include "map_dlg.h"
#include "player_dlg.h"
#include "seek_slider.h"
#include "speedometer_ctrl.h"
#include "ui_thread.h"
#include "video_dlg.h"

#include <cstdio>

void CPlayerDlg::SliderSetRange(int minimum, int maximum) { m_slider->SetRange(minimum, maximum); }

void CPlayerDlg::SliderSetPos(int position) { m_slider->SetPos(position); }

void CPlayerDlg::SliderEndOfFile() { m_slider->ResetAndDisable(); }

void CPlayerDlg::SetSpeed(int speed) { m_speedometer->SetSpeed(speed); }

void CPlayerDlg::SetUnitText(const char* text) { m_speedometer->SetUnitText(text); }

void CPlayerDlg::SetGps(const asd::GpsRecord& record) {
    m_compass->SetGps(&record);
    m_gpsSpeed = record.speed;
}

// The engine sends the record's position right after SetGps.
void CPlayerDlg::SetPosition(const char* latitude, const char* longitude) {
    m_map->SetPosition(latitude, longitude, m_gpsSpeed);
}

void CPlayerDlg::SetHistory(GSensorHistory& history, int index) {
    m_graph->SetHistory(&history, index);
}

void CPlayerDlg::AddSample(const asd::GSensorSample& sample, int index) {
    m_graph->AddSample(sample, index);
}

void CPlayerDlg::SetIndex(int index) { m_graph->SetIndex(index); }

const std::uint8_t* CPlayerDlg::Decode(int channel, const std::uint8_t* data,
                                       std::uint32_t length, int width, int height) {
    return m_decoders[channel].Decode(data, length, width, height);
}

void CPlayerDlg::ResetDecoder(int channel) {
    m_decoders[channel].Free();
    m_decoders[channel].Init();
}

void CPlayerDlg::Present(int channel, const std::uint8_t* frame, int rectIndex, int width,
                         int height, int rowOrder, std::int32_t seconds,
                         std::int32_t microseconds) {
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
    for (CVideoDlg* video : m_videos) {
        video->Presenter().SetFilePath(path);
    }
}

void CPlayerDlg::SetDateText(int channel, const char* text) {
    m_videos[channel]->Presenter().SetDateText(text);
}

void CPlayerDlg::GetOverlayText(int channel, char* out, std::size_t size) {
    std::snprintf(out, size, "%s", m_videos[channel]->Presenter().OverlayText().c_str());
}

std::uint32_t CPlayerDlg::SpeakerGetPosition() {
    return static_cast<std::uint32_t>(m_speaker.GetPosition());
}

int CPlayerDlg::SpeakerWrite(const std::uint8_t* block, std::uint32_t length) {
    return m_speaker.Write(block, length);
}

// The AVI writers and the export dialog are not part of the player yet; no export runs.
void CPlayerDlg::AviWriteFrame(int, const FrameBitmapInfo&, const std::uint8_t*, int,
                               const char*) {}
void CPlayerDlg::AviWriteSound(int, const std::uint8_t*, std::uint32_t) {}
void CPlayerDlg::AviProgress(int, int) {}

void CPlayerDlg::StateWritten(PlayerState state, bool direct) {
    if (!direct) {
        for (CVideoDlg* video : m_videos) {
            video->SetState(static_cast<int>(state));
        }
    }
    if (state == PlayerState::Stopped) {
        PostToUiThread(this, [this] { PlaybackStopped(); });
    }
}

void CPlayerDlg::EnableTransportButtons(bool enabled) {
    PostToUiThread(this, [this, enabled] { EnableFaceTransport(enabled); });
    m_slider->Enable(enabled);
}

void CPlayerDlg::ShowLogos(bool show) {
    for (CVideoDlg* video : m_videos) {
        video->ShowLogo(show);
    }
}
