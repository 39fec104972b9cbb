// Small operations of the main window that the engine and the commands share.
// Called on whichever thread runs the engine or the command.
#pragma once

#include "engine_state.h"
#include "playback_callees.h"

// Stores the state and passes it on to both video windows.
void SetState(EngineState& engine, const PlaybackCallees& callees, PlayerState state);
// A state write that bypasses the video windows (the two writes of a seek).
void WriteStateDirectly(EngineState& engine, const PlaybackCallees& callees, PlayerState state);
