// PlaybackEngine: a change of direction while a frame is on screen. The reader stands
// beside that frame on the side the old direction went to; it moves to the other side,
// so that the next frame shown is the neighbour of the one on screen in the new
// direction (a step back after stepping forward shows the frame before, not the one after).
#include "playback_engine.h"

#include "player_ops.h"

void PlaybackEngine::TurnAround(bool backward, bool& tagRead) {
    m_shown.backward = backward;
    if (!backward) {
        m_reader.MoveTo(m_shown.next);
        tagRead = ReadTag();
        return;
    }
    // A back-pointer that does not lead backwards: nothing before the frame on screen.
    if (m_shown.backPointer == 0 || m_shown.backPointer >= m_shown.offset) {
        SetState(m_state, m_callees, PlayerState::Paused);
        return;
    }
    m_reader.MoveTo(m_shown.backPointer);
    tagRead = ReadTag();
}
