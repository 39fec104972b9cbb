/*
 * Turns clicks, value changes and slider releases from the face into writes of the shared engine
 * state and calls to the host. Playback follows that state, so a command first stores what the new
 * state relies on and writes the state last. Stopping runs the other way: the state and running go
 * first, then the wait for playback to end, then the resets.
 */
#include "player_commands.h"

#include "player_ops.h"

#include <functional>
#include <strings.h>

// The table is built anew for each click and the first name that matches ends the search, even if
// that element is inactive. IsElementActive gets the table's spelling, not the caller's.
void PlayerCommands::OnSkinClick(const char* element) {
    const bool stopped = m_state.state == PlayerState::Stopped;
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"BtnSetup", [this] { m_host.DeviceSettingsCommand(); }},
        {"BtnSave", [this] { m_host.AviExportCommand(); }},
        {"BtnPrint", [this] { m_host.ToggleMapWindow(); }},
        {"BtnOpen", [this] { m_host.OpenRecordings(); }},
        {"BtnPlay", [this] { Play(); }},
        {"BtnBackPlay",
         [this, stopped] {
             if (!stopped) {
                 // Stamped before the state changes, so the tick is already fresh when playback
                 // turns backward.
                 m_state.frameTick = m_clock.TickCount();
                 SetState(m_state, m_callees, PlayerState::PlayingBackward);
             }
         }},
        {"BtnStop", [this] { StopSequence(); }},
        {"BtnPause", [this] { Pause(); }},
        {"BtnClose", [this] { m_host.CloseWindow(); }},
        {"BtnMinimize", [this] { m_host.MinimizeWindow(); }},
        {"BtnNextFrame",
         [this, stopped] {
             if (!stopped) {
                 // Cleared before the step state is written; the other order could wipe out a
                 // frame counted for this very step.
                 m_state.videoSeen = 0;
                 SetState(m_state, m_callees, PlayerState::StepForward);
             }
         }},
        {"BtnBackFrame",
         [this, stopped] {
             if (!stopped) {
                 m_state.videoSeen = 0;
                 SetState(m_state, m_callees, PlayerState::StepBackward);
             }
         }},
        {"BtnMiniClose", [this] { m_host.CloseWindow(); }},
    };
    for (const auto& [name, command] : commands) {
        if (strcasecmp(name, element) == 0) {
            if (m_host.IsElementActive(name)) {
                command();
            }
            return;
        }
    }
}

void PlayerCommands::Play() {
    if (m_state.state == PlayerState::Stopped) {
        m_host.OpenRecordings();
        // Still Stopped after OpenRecordings means nothing was started, so Play must not claim
        // Playing.
        if (m_state.state != PlayerState::Stopped) {
            SetState(m_state, m_callees, PlayerState::Playing);
        }
        return;
    }
    SetState(m_state, m_callees, PlayerState::Playing);
}

// Toggles within one direction: PlayingBackward pauses to PausedBackward and resumes backward.
// Stopped, step and seek states are left as they are.
void PlayerCommands::Pause() {
    switch (m_state.state) {
    case PlayerState::Paused:
        SetState(m_state, m_callees, PlayerState::Playing);
        break;
    case PlayerState::Playing:
        SetState(m_state, m_callees, PlayerState::Paused);
        break;
    case PlayerState::PausedBackward:
        SetState(m_state, m_callees, PlayerState::PlayingBackward);
        break;
    case PlayerState::PlayingBackward:
        SetState(m_state, m_callees, PlayerState::PausedBackward);
        break;
    default:
        break;
    }
}

void PlayerCommands::StopSequence() {
    SetState(m_state, m_callees, PlayerState::Stopped);
    m_state.running = 0;
    // Stopped and running 0 must both be set by now, since they are what ends the playlist's loop.
    // The resets below wait for this call so that playback does not write over them.
    m_host.AwaitPlaybackEnd();
    if (m_callees.window) {
        m_callees.window->ShowLogos(true);
    }
    m_state.soundBlocksWritten = 0;
    m_host.ResetSpeaker();
    m_state.lastCapture = CaptureTime{};
    m_host.ResetDisplays();
}

void PlayerCommands::OnSkinValue(const char* element, int value) {
    if (value == m_rememberedValue) {
        return;
    }
    if (strcasecmp(element, "PlaySpeedControl") == 0) {
        m_rememberedValue = value;
        m_state.speedFactor = value;
    } else if (strcasecmp(element, "SoundControl") == 0) {
        m_rememberedValue = value;
        // Scales a percentage to a fraction: 75 becomes 0.75.
        m_host.SetVolume(value * 0.01);
    }
}

void PlayerCommands::OnSeekReleased(int position) {
    m_state.seekTarget = position;
    // Saved before SeekRequested replaces it; the target is stored earlier for the same reason, to
    // be ready once the request is visible.
    m_state.savedState = m_state.state.load();
    m_host.BeginSeekOnSlider();
    if (m_callees.window) {
        m_callees.window->EnableTransportButtons(false);
    }
    WriteStateDirectly(m_state, m_callees, PlayerState::SeekRequested);
}
