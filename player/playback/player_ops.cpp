#include "player_ops.h"

void SetState(EngineState& engine, PlaybackOwner& owner, PlayerState state) {
    engine.state = state;
    owner.StateWritten(state, false);
}

void WriteStateDirectly(EngineState& engine, PlaybackOwner& owner, PlayerState state) {
    engine.state = state;
    owner.StateWritten(state, true);
}
