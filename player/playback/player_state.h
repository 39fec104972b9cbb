// The player state that the user's commands set and the engine follows.
#pragma once

#include <cstdint>

enum class PlayerState : std::uint8_t {
    Stopped = 0,
    Paused = 1,
    Playing = 2,
    PlayingBackward = 4,
    PausedBackward = 5,
    StepForward = 6,
    StepBackward = 7,
    Seeking = 8,
    SeekRequested = 160,
};

// "Playing", "Paused", ... as the names are written in traces.
const char* PlayerStateName(PlayerState state);

inline bool IsBackwardState(PlayerState s) {
    return s == PlayerState::PlayingBackward || s == PlayerState::StepBackward;
}
