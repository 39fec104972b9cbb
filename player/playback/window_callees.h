// The main window's own state: the player state, the transport buttons, the logos in
// place of video, and the notice of a recording that ends early.
//
// Threads: the engine and the playlist call these on the playback thread; the user's
// commands (PlayerCommands) call StateWritten, EnableTransportButtons and ShowLogos on
// the thread that runs them (the UI thread in the player, the playback thread in
// asdtool trace); PlaybackThread::Start calls StateWritten on the thread that starts
// playback. Implementations that reach a widget store the value and queue a repaint.
#pragma once

#include "player_state.h"

#include <cstdint>
#include <string>

class WindowCallees {
public:
    virtual ~WindowCallees() = default;

    // StateWritten sees every state write; only those through SetState (direct ==
    // false) go on to the video windows.
    virtual void StateWritten(PlayerState state, bool direct) = 0;
    // Enables or disables the transport elements of the face, kTransportElements in order.
    virtual void EnableTransportButtons(bool enabled) = 0;
    virtual void ShowLogos(bool show) = 0;
    // The file ended early, cut at byte `cutAt`: a short notice over the video, with no
    // message box, so the list plays on.
    virtual void RecordingEndsEarly(std::uint64_t cutAt, const std::string& notice) = 0;
};
