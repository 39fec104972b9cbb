// The time the engine paces playback by, and the waits it blocks in. The player
// uses FrameClock (real time); asdtool trace and the tests use stand-ins that never
// sleep.
//
// Threads: the engine calls every operation on the playback thread; the commands call
// TickCount on the thread that runs them (the UI thread in the player).
#pragma once

#include <cstdint>

class PlaybackClock {
public:
    virtual ~PlaybackClock() = default;

    // A monotonic millisecond count that wraps at 2^32.
    virtual std::uint32_t TickCount() = 0;
    // Waits until `delay` ms have passed since the engine's frame tick, or until
    // running became 0. `interval` is the capture interval the delay was scaled from.
    virtual void WaitForFrame(int interval, std::uint32_t delay) = 0;
    // One 10 ms wait of the pause gate.
    virtual void PausedWait() = 0;
    // One 2 ms wait for the speaker to take more sound.
    virtual void SoundWait() = 0;
};
