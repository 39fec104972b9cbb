// CPlayerDlg: the share dialog ("Share clip..." and Ctrl+E) over the recording playing
// and the ones after it in the list, around the picture shown. UI thread.
#include "player_dlg.h"

#include "share_clip_dlg.h"

#include <filesystem>

void CPlayerDlg::ShareClip() {
    ShareClipSource source;
    {
        std::lock_guard lock(m_playlist.mutex);
        const auto& cursor = m_playlist.cursor;
        for (int i = std::max(cursor.currentIndex, 0);
             i < cursor.fileCount && i < static_cast<int>(m_playlist.list.size()); ++i) {
            // Named as the playlist names the file it plays, so its events are found.
            source.files.push_back(cursor.directory + "/" +
                                   m_playlist.list[static_cast<std::size_t>(i)].fileName);
        }
    }
    if (source.files.empty()) {
        m_prompts->ShowMessage("There is nothing to share: open a recording first.", "Share clip");
        return;
    }
    // The front camera's picture, else the rear one's.
    for (const int channel : {1, 0}) {
        const CaptureTime shown = m_lastCapture[static_cast<std::size_t>(channel)].load();
        if (shown.microseconds >= 0 && !source.position) {
            source.position = std::int64_t{shown.seconds} * 1000000 + shown.microseconds;
        }
    }
    // The events found in those recordings, to centre the clip on one of them.
    for (const std::string& file : source.files) {
        const auto found = m_recordingEvents.find(file);
        if (found == m_recordingEvents.end()) {
            continue;
        }
        const std::string name = std::filesystem::path(file).filename().string();
        for (const events::DetectedEvent& event : found->second) {
            source.events.push_back({event.captureMicros, events::EventLabel(event) + ", " + name});
        }
    }
    source.password = m_acceptedPassword;
    CShareClipDlg dialog(std::move(source), this);
    dialog.exec();
}
