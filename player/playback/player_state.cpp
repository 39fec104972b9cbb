/*
 * Maps each state to its fixed trace name.
 */
#include "player_state.h"

const char* PlayerStateName(PlayerState state) {
    switch (state) {
    case PlayerState::Stopped:
        return "Stopped";
    case PlayerState::Paused:
        return "Paused";
    case PlayerState::Playing:
        return "Playing";
    case PlayerState::PlayingBackward:
        return "PlayingBackward";
    case PlayerState::PausedBackward:
        return "PausedBackward";
    case PlayerState::StepForward:
        return "StepForward";
    case PlayerState::StepBackward:
        return "StepBackward";
    case PlayerState::Seeking:
        return "Seeking";
    case PlayerState::SeekRequested:
        return "SeekRequested";
    }
    // Reached by a value that is no enumerator, such as 3. With no default label above, compilers
    // can warn when a new state lacks a name.
    return "Unknown";
}
