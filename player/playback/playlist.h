// The playlist and the playback thread: every recording of the list, one after
// another from the chosen one, wrapping round, until playback is stopped.
#pragma once

#include "engine_state.h"
#include "playback_engine.h"
#include "recording_list.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

// The list the browser fills and the playlist walks, with the one mutex that guards
// both: the browser holds it while it refills them, the playlist while it reads an
// entry or moves the index between files.
struct SharedPlaylist {
    std::mutex mutex;
    RecordingList list;
    PlaylistCursor cursor;
};

inline constexpr const char* kNothingPlayableText =
    "None of the recordings in the list could be played.";
inline constexpr const char* kNothingPlayableCaption = "Player";

// Runs on the playback thread: plays the list from the cursor's current index
// until the state is Stopped or running is 0. When a whole lap of the list held no
// video chunk, it stops playback itself and tells the user once.
void PlayList(EngineState& state, PlaybackEngine& engine, const PlaybackCallees& callees,
              PlaybackObserver& observer, SharedPlaylist& playlist);

// At most one playback thread: Start joins the previous one first.
// Start, Join and IsFinished are called on one thread (the UI thread, or the
// tool that drives playback).
class PlaybackThread {
public:
    ~PlaybackThread() { Join(); }

    // running := 1 and Playing, then a thread that runs the playlist. Playing is set
    // here, on the calling thread, so a stop given right after the start ends playback.
    void Start(EngineState& state, PlaybackEngine& engine, PlaybackCallees callees,
               PlaybackObserver& observer, SharedPlaylist& playlist);
    // True when no thread runs or the running one has returned (Join won't block).
    bool IsFinished() const { return m_finished; }
    // A plain join. It cannot deadlock once running is 0: every blocking call the
    // playback thread makes (the main window's ShowMessage, AskPassword and AviProgress,
    // a paced or sound wait on the clock) returns at once when running is 0, and
    // the playlist and the engine end their loops at their next check of it. The caller
    // sets running to 0 first; a caller on the UI thread that the playback thread may be
    // blocked on joins through PlaybackJoiner, which keeps serving those calls until the
    // thread returned.
    void Join();

private:
    std::thread m_thread;
    std::atomic<bool> m_finished{true};
};
