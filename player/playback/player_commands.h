// The user's commands: clicks and value changes on the face's elements, and the
// slider's release. The main window runs them on the UI thread; asdtool trace runs
// the same code at scripted points of the walk.
#pragma once

#include "engine_state.h"
#include "playback_owner.h"

// What the commands need from the window that runs them, beyond the engine's callees.
class CommandHost {
public:
    virtual ~CommandHost() = default;
    // False for an element of the face that is disabled (always true without a face).
    virtual bool IsElementActive(const char* name) = 0;
    virtual void DeviceSettingsCommand() = 0;
    virtual void AviExportCommand() = 0;
    virtual void ToggleMapWindow() = 0;
    virtual void OpenRecordings() = 0;
    virtual void CloseWindow() = 0;
    virtual void MinimizeWindow() = 0;
    // Waits until the playback thread, told to finish, has ended.
    virtual void AwaitPlaybackEnd() = 0;
    virtual void ResetSpeaker() = 0;
    // History zeroed, speed display, position indicator and graph back to their start.
    virtual void ResetDisplays() = 0;
    virtual void SetVolume(double level) = 0; // 0.0 .. 1.0
    // The slider stops taking drags while a seek runs.
    virtual void BeginSeekOnSlider() = 0;
};

class PlayerCommands {
public:
    PlayerCommands(EngineState& state, PlaybackOwner& owner, CommandHost& host)
        : m_state(state), m_owner(owner), m_host(host) {}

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
    PlaybackOwner& m_owner;
    CommandHost& m_host;
    int m_rememberedValue = 0; // one value serves both controls
};
