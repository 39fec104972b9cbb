// CPlayerDlg: starting and ending playback, and what the commands ask of the window's
// parts around it. UI thread.
#include "player_dlg.h"

#include "command_line_paths.h"
#include "display_widget.h"
#include "file_open_dlg.h"
#include "player_ops.h"
#include "seek_slider.h"
#include "skin.h"
#include "transport_elements.h"

#include <cmath>

void CPlayerDlg::StartPlayback() {
    m_restartTimer.stop();
    m_thread.Start(m_state, m_engine, Callees(), PlaybackObserver::None(), m_playlist);
}

void CPlayerDlg::StopForRestart() {
    SetState(m_state, Callees(), PlayerState::Stopped);
    m_state.running = 0;
    SetState(m_state, Callees(), PlayerState::Stopped);
    AwaitPlaybackEnd();
    ShowLogos(true);
    m_state.soundBlocksWritten = 0;
    m_speaker.Reset();
    m_state.lastCapture = CaptureTime{};
}

void CPlayerDlg::OpenRecordings() {
    CFileOpenDlg browser(this, m_playlist.list, m_playlist.cursor, m_playlist.mutex, m_drives,
                         *m_prompts, m_remembered.events.Thresholds());
    if (browser.DoModal() != CFileOpenDlg::kOk) {
        return;
    }
    const bool wasRunning = m_state.running == 1;
    if (wasRunning) {
        StopForRestart();
    }
    browser.ApplyChoice();
    RememberFolder(m_playlist.cursor.directory);
    if (wasRunning) {
        m_restartTimer.start();
    } else {
        StartPlayback();
    }
}

void CPlayerDlg::PlayPaths(const std::vector<std::filesystem::path>& paths) {
    if (paths.empty()) {
        return;
    }
    RecordingList list;
    PlaylistCursor cursor;
    const std::vector<std::filesystem::path> skipped = ListCommandLinePaths(paths, list, cursor);
    // Only a folder without recordings lists nothing: what plays goes on.
    if (list.empty()) {
        m_prompts->ShowMessage(NoRecordingsMessage(cursor.directory), "Information");
        return;
    }
    if (m_state.running == 1) {
        StopForRestart();
    }
    {
        std::lock_guard lock(m_playlist.mutex);
        m_playlist.list = std::move(list);
        m_playlist.cursor = cursor;
    }
    RememberFolder(cursor.directory);
    for (const std::filesystem::path& file : skipped) {
        m_prompts->ShowMessage(LeftOutMessage(file, cursor.directory), "Information");
    }
    StartPlayback();
}

void CPlayerDlg::AwaitPlaybackEnd() {
    m_joiner.AwaitEnd();
}

// A playback that ended leaves the face usable and no restart pending.
void CPlayerDlg::PlaybackStopped() {
    m_restartTimer.stop();
    EnableFaceTransport(true);
}

// The engine stopped playback itself (a file that cannot be opened, a version error, a
// refused password): the same stopped look as the stop command leaves. Nothing to do when
// a command has started playback again since.
void CPlayerDlg::PlaybackEndedByEngine() {
    if (m_state.state != PlayerState::Stopped || m_state.running != 0 || m_inStopSequence) {
        return;
    }
    m_inStopSequence = true;
    m_commands.StopSequence();
    m_inStopSequence = false;
}

void CPlayerDlg::EnableFaceTransport(bool enabled) {
    for (const char* name : kTransportElements) {
        m_skin->EnableElement(QString::fromLatin1(name), enabled);
    }
}

bool CPlayerDlg::IsElementActive(const char* name) {
    return m_skin->IsElementActive(QString::fromLatin1(name));
}

void CPlayerDlg::ResetSpeaker() {
    m_speaker.Reset();
}

// The graph's reset also zeroes the history it was given.
void CPlayerDlg::ResetDisplays() {
    for (const FaceDisplay& display : m_displays) {
        if (auto* drawn = qobject_cast<CDisplayWidget*>(display.widget)) {
            drawn->Reset();
        }
    }
}

// A control value of 29 gives a level of 0.29, which is 28.999... in binary: round it.
void CPlayerDlg::SetVolume(double level) {
    m_speaker.SetVolume(static_cast<int>(std::lround(level * 100)));
}

void CPlayerDlg::BeginSeekOnSlider() {
    m_slider->Enable(false);
}

void CPlayerDlg::PlayListEnd(bool last) {
    {
        std::lock_guard lock(m_playlist.mutex);
        if (m_playlist.cursor.fileCount <= 0) {
            return;
        }
        // The playlist reads the index when it starts, so a running playback ends first.
    }
    if (m_state.running == 1) {
        StopForRestart();
    }
    {
        std::lock_guard lock(m_playlist.mutex);
        m_playlist.cursor.currentIndex = last ? m_playlist.cursor.fileCount - 1 : 0;
    }
    StartPlayback();
}
