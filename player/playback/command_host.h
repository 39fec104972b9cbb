// What the user's commands (PlayerCommands) need from the window that runs them,
// beyond the engine's callees.
//
// Threads: called on the thread that runs the commands: the UI thread in the player,
// the playback thread in asdtool trace (whose AwaitPlaybackEnd therefore returns at once).
#pragma once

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
