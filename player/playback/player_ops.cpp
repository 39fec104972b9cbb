#include "player_ops.h"

void SetState(EngineState& engine, PlaybackCallees& callees, PlayerState state) {
    engine.state = state;
    callees.StateWritten(state, false);
}

void WriteStateDirectly(EngineState& engine, PlaybackCallees& callees, PlayerState state) {
    engine.state = state;
    callees.StateWritten(state, true);
}
