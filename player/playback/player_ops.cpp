#include "player_ops.h"

void SetState(EngineState& engine, PlaybackOwner& owner, PlayerState state) {
    engine.state = state;
    owner.StateWritten(state, false);
}

void WriteStateDirectly(EngineState& engine, PlaybackOwner& owner, PlayerState state) {
    engine.state = state;
    owner.StateWritten(state, true);
}

void EnableTransportButtons(PlaybackOwner& owner, bool enabled) {
    static const char* const kElements[] = {"BtnBackFrame", "BtnBackPlay",  "BtnPause",
                                            "BtnStop",      "BtnPlay",      "BtnNextFrame",
                                            "BtnOpen",      "BtnSetup"};
    for (const char* name : kElements) {
        owner.EnableElement(name, enabled);
    }
}
