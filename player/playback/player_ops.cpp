/*
 * Both functions store the state before they tell the window, and differ only in the direct flag;
 * without a window just the store happens.
 */
#include "player_ops.h"

void SetState(EngineState& engine, const PlaybackCallees& callees, PlayerState state) {
    engine.state = state;
    if (callees.window) {
        callees.window->StateWritten(state, false);
    }
}

void WriteStateDirectly(EngineState& engine, const PlaybackCallees& callees, PlayerState state) {
    engine.state = state;
    if (callees.window) {
        callees.window->StateWritten(state, true);
    }
}
