// The speaker the engine feeds sound blocks to while it plays at normal speed.
//
// Threads: the engine calls both operations on the playback thread; the position is
// read from the sound device's own counter, so it needs no lock of the caller's.
#pragma once

#include <cstdint>

class SpeakerCallees {
public:
    virtual ~SpeakerCallees() = default;

    // The bytes played since the last reset, modulo 2^32.
    virtual std::uint32_t SpeakerGetPosition() = 0;
    // 1 when the speaker took the block, 0 when it did not (no sound device).
    virtual int SpeakerWrite(const std::uint8_t* block, std::uint32_t length) = 0;
};
