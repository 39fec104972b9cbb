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

int FileCount(SharedPlaylist& playlist) {
    std::lock_guard lock(playlist.mutex);
    return playlist.cursor.fileCount;
}

// The user is told why, then playback stops as the stop command leaves it. The message
// comes first: once running is 0 the main window no longer answers the playback thread.
void StopNothingPlayable(EngineState& state, const PlaybackCallees& callees) {
    if (callees.prompts) {
        callees.prompts->ShowMessage(kNothingPlayableText, kNothingPlayableCaption);
    }
    SetState(state, callees, PlayerState::Stopped);
    state.running = 0;
    if (callees.window) {
        callees.window->ShowLogos(true);
        callees.window->EnableTransportButtons(true);
    }
}

// Moves to the next entry; true when the list wrapped round to its first.
bool AdvanceCursor(SharedPlaylist& playlist) {
    std::lock_guard lock(playlist.mutex);
    PlaylistCursor& cursor = playlist.cursor;
    cursor.currentIndex += 1;
    if (cursor.currentIndex >= cursor.fileCount) {
        cursor.currentIndex = 0;
        return true;
    }
    return false;
}

} // namespace

void PlayList(EngineState& state, PlaybackEngine& engine, const PlaybackCallees& callees,
              PlaybackObserver& observer, SharedPlaylist& playlist) {
    std::string path;
    int index = 0;
    int filesWithoutVideo = 0;
    do {
        if (!CurrentPath(playlist, index, path)) {
            return;
        }
        observer.FileStarting(index, path.c_str());
        if (callees.video) {
            callees.video->SetFilePath(path.c_str());
        }
        observer.FileEnded(engine.PlayFile(path.c_str()));
        if (state.state == PlayerState::Stopped) {
            break;
        }
        // A whole lap of the list without a video chunk would only spin.
        filesWithoutVideo = engine.VideoChunksHandled() > 0 ? 0 : filesWithoutVideo + 1;
        if (filesWithoutVideo >= FileCount(playlist)) {
            StopNothingPlayable(state, callees);
            break;
        }
        SetState(state, callees, PlayerState::Playing);
        if (AdvanceCursor(playlist)) {
            engine.WaitOneFrameTime();
        }
    } while (state.running != 0);
}

void PlaybackThread::Start(EngineState& state, PlaybackEngine& engine, PlaybackCallees callees,
                           PlaybackObserver& observer, SharedPlaylist& playlist) {
    Join();
    state.running = 1;
    // Playing before the thread runs: a stop given right after the start then finds
    // playback started and ends it, instead of being overtaken by the thread's start.
    SetState(state, callees, PlayerState::Playing);
    m_finished = false;
    m_thread = std::thread([this, &state, &engine, callees, &observer, &playlist] {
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
