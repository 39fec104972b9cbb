// The position slider as the engine moves it.
//
// Threads: the engine calls every operation on the playback thread. Implementations
// that reach a widget store the value (whole, atomic or under a lock) and queue a repaint.
#pragma once

class PositionCallees {
public:
    virtual ~PositionCallees() = default;

    virtual void SliderSetRange(int minimum, int maximum) = 0;
    virtual void SliderSetPos(int position) = 0;
    virtual void SliderEndOfFile() = 0; // position 0 and disabled
};
