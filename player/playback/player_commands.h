// The user's commands: clicks and value changes on the face's elements, and the
// slider's release. The main window runs them on the UI thread; asdtool trace runs
// the same code on the playback thread, at scripted points of the walk.
#pragma once

#include "command_host.h"
#include "engine_state.h"
#include "playback_callees.h"
#include "playback_clock.h"

class PlayerCommands {
public:
    PlayerCommands(EngineState& state, PlaybackCallees callees, PlaybackClock& clock,
                   CommandHost& host)
        : m_state(state), m_callees(callees), m_clock(clock), m_host(host) {}

    // A click on an element of the face; names compare ignoring case.
    void OnSkinClick(const char* element);
    // A value change of "PlaySpeedControl" or "SoundControl".
    void OnSkinValue(const char* element, int value);
    // The slider was released at `position`.
    void OnSeekReleased(int position);
    // Stops playback and resets what it showed.
    void StopSequence();

private:
    void Play();
    void Pause();

    EngineState& m_state;
    PlaybackCallees m_callees;
    PlaybackClock& m_clock;
    CommandHost& m_host;
    int m_rememberedValue = 0; // one value serves both controls
};
