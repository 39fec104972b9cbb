// CPlayerDlg: the events of the recordings on the seek slider, and "]" / "[" to jump
// between them across the list. Detection runs on the scanner's thread; everything
// here runs on the UI thread.
#include "player_dlg.h"

#include "event_detection.h"
#include "event_navigation.h"
#include "event_slider_marks.h"
#include "seek_slider.h"
#include "ui_thread.h"

#include <algorithm>

void CPlayerDlg::StartEventScanner() {
    m_eventScanner = std::make_unique<events::EventScanner>(
        [this](const std::string& path,
               const std::optional<std::vector<events::DetectedEvent>>& found) {
            PostToUiThread(this, [this, path, found] {
                EventsDetected(path, found.value_or(std::vector<events::DetectedEvent>{}));
            });
        });
}

std::vector<std::string> CPlayerDlg::ListPaths() {
    std::lock_guard lock(m_playlist.mutex);
    std::vector<std::string> paths;
    const int count =
        std::min<int>(m_playlist.cursor.fileCount, static_cast<int>(m_playlist.list.size()));
    for (int i = 0; i < count; ++i) {
        // As the playlist names the file it plays.
        paths.push_back(m_playlist.cursor.directory + "/" + m_playlist.list[i].fileName);
    }
    return paths;
}

void CPlayerDlg::RecordingStarted(const std::string& path) {
    m_playingPath = path;
    const auto known = m_recordingEvents.find(path);
    m_slider->SetMarks(known != m_recordingEvents.end() ? SliderMarksOf(known->second)
                                                        : std::vector<SliderMark>{},
                       EventLegend());
    // This recording first, then the rest of the list for the jumps.
    std::vector<std::string> wanted;
    if (known == m_recordingEvents.end()) {
        wanted.push_back(path);
    }
    for (std::string& other : ListPaths()) {
        if (other != path && !m_recordingEvents.contains(other)) {
            wanted.push_back(std::move(other));
        }
    }
    m_eventScanner->Scan(std::move(wanted), m_remembered.events.Thresholds());
}

void CPlayerDlg::EventsDetected(const std::string& path, std::vector<events::DetectedEvent> found) {
    const auto& stored = m_recordingEvents[path] = std::move(found);
    if (path == m_playingPath) {
        m_slider->SetMarks(SliderMarksOf(stored), EventLegend());
    }
}

const std::vector<events::DetectedEvent>& CPlayerDlg::EventsOf(const std::string& path) {
    auto known = m_recordingEvents.find(path);
    if (known == m_recordingEvents.end()) {
        // Not scanned yet: a jump needs it now, and one recording takes milliseconds.
        std::string error;
        known =
            m_recordingEvents
                .emplace(path, events::DetectEvents(path, m_remembered.events.Thresholds(), error)
                                   .value_or(std::vector<events::DetectedEvent>{}))
                .first;
    }
    return known->second;
}

void CPlayerDlg::JumpToEvent(bool forward) {
    // As the slider: no jump while a seek runs or before a recording is open.
    if (m_state.running != 1 || !m_slider->isEnabled()) {
        return;
    }
    const std::vector<std::string> paths = ListPaths();
    int current = 0;
    {
        std::lock_guard lock(m_playlist.mutex);
        current = m_playlist.cursor.currentIndex;
    }
    auto positionsOf = [&](int index) {
        std::vector<int> positions;
        for (const events::DetectedEvent& event :
             EventsOf(paths[static_cast<std::size_t>(index)])) {
            positions.push_back(event.position);
        }
        std::sort(positions.begin(), positions.end());
        return positions;
    };
    const auto jump = events::FindEventJump(current, m_slider->value(), forward,
                                            static_cast<int>(paths.size()), positionsOf);
    if (!jump) {
        return;
    }
    // Seeking to one before a position shows the frame at it.
    if (jump->recording == current) {
        m_commands.OnSeekReleased(jump->position - 1);
        return;
    }
    // Another recording: play it, and seek once its first frame is shown.
    StopForRestart();
    {
        std::lock_guard lock(m_playlist.mutex);
        m_playlist.cursor.currentIndex = jump->recording;
    }
    m_pendingJump = PendingJump{paths[static_cast<std::size_t>(jump->recording)], jump->position};
    m_jumpPending = true;
    StartPlayback();
}

void CPlayerDlg::SeekToPendingJump() {
    if (!m_pendingJump) {
        return;
    }
    if (m_pendingJump->path != m_playingPath) {
        m_pendingJump.reset(); // playback went elsewhere meanwhile
        return;
    }
    if (!m_slider->isEnabled()) {
        m_jumpPending = true; // at the next frame
        return;
    }
    const int position = m_pendingJump->position;
    m_pendingJump.reset();
    m_commands.OnSeekReleased(position - 1);
}
