#include "playlist.h"

#include "player_ops.h"

#include <string>

namespace {

// The path of the cursor's current entry; false when the list holds no such entry.
bool CurrentPath(SharedPlaylist& playlist, int& index, std::string& path) {
    std::lock_guard lock(playlist.mutex);
    const PlaylistCursor& cursor = playlist.cursor;
    index = cursor.currentIndex;
    if (index < 0 || index >= cursor.fileCount || index >= static_cast<int>(playlist.list.size())) {
        return false;
    }
    path = cursor.directory + "/" + playlist.list[index].fileName;
    return true;
}

void AdvanceCursor(SharedPlaylist& playlist) {
    std::lock_guard lock(playlist.mutex);
    PlaylistCursor& cursor = playlist.cursor;
    cursor.currentIndex += 1;
    if (cursor.currentIndex >= cursor.fileCount) {
        cursor.currentIndex = 0;
    }
}

} // namespace

void PlayList(EngineState& state, PlaybackEngine& engine, PlaybackCallees& callees,
              PlaybackObserver& observer, SharedPlaylist& playlist) {
    std::string path;
    int index = 0;
    do {
        if (!CurrentPath(playlist, index, path)) {
            return;
        }
        observer.FileStarting(index, path.c_str());
        callees.SetFilePath(path.c_str());
        observer.FileEnded(engine.PlayFile(path.c_str()));
        if (state.state == PlayerState::Stopped) {
            break;
        }
        SetState(state, callees, PlayerState::Playing);
        AdvanceCursor(playlist);
    } while (state.running != 0);
}

void PlaybackThread::Start(EngineState& state, PlaybackEngine& engine, PlaybackCallees& callees,
                           PlaybackObserver& observer, SharedPlaylist& playlist) {
    Join();
    state.running = 1;
    m_finished = false;
    m_thread = std::thread([this, &state, &engine, &callees, &observer, &playlist] {
        SetState(state, callees, PlayerState::Playing);
        PlayList(state, engine, callees, observer, playlist);
        m_finished = true;
    });
}

void PlaybackThread::Join() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
    m_finished = true;
}
