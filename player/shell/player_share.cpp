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
            source.files.push_back((std::filesystem::path(cursor.directory) /
                                    m_playlist.list[static_cast<std::size_t>(i)].fileName)
                                       .string());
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
    source.password = m_acceptedPassword;
    CShareClipDlg dialog(std::move(source), this);
    dialog.exec();
}
