// The player's speaker: the object the main window owns and the playback engine writes to.
#pragma once

#include "sound_out.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// Owns one CSoundOut at a time and passes blocks to it.
//
// Threads: `Open` and `Close` run on the UI thread while no playback thread runs (the main
// window opens the speaker at start and closes it at the end). `Write` and `GetPosition` run
// on the playback thread. `Reset` and `SetVolume` run on the UI thread, also while the
// playback thread writes.
class CDxSpeakerOut {
public:
    CDxSpeakerOut();
    ~CDxSpeakerOut();
    CDxSpeakerOut(const CDxSpeakerOut&) = delete;
    CDxSpeakerOut& operator=(const CDxSpeakerOut&) = delete;

    // Closes any output held, then opens a new one with the format; returns its result
    // (0, or -1 for a format it cannot play, in which case no output is held).
    int Open(int samplesPerSecond, int bitsPerSample, int channels, std::uint32_t bufferSize);
    // Frees the output's buffers and drops the output.
    void Close();
    // Fills and queues one buffer; 1 when queued, 0 when no output is held or the output
    // refused the data (longer than a buffer, or all buffers queued).
    int Write(const std::uint8_t* data, std::size_t length);
    // Drops what is queued and sets the position to 0; returns 1.
    int Reset();
    // Bytes played since the last `Reset` (0 without an output).
    int GetPosition();
    // Output gain on both channels, 0..100 (the skin's "SoundControl"); kept across `Open`.
    void SetVolume(int percent);
    int Volume() const { return m_volume; }

private:
    std::unique_ptr<CSoundOut> m_output;
    int m_volume = 100;
};
