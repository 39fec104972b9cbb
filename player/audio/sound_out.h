// Streams fixed-size sound buffers to the default output device through a ring of eight.
#pragma once

#include "real_time_playhead.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

// The sound device wrapper: eight buffers of one size, filled and queued in turn, which the
// device's callback plays in queue order. The position counts the bytes the device has taken
// from the queue since `Open` or the last `Reset`. While nothing is queued the device plays
// silence and the position stands still.
//
// When no device can be opened the output still runs: queued buffers are consumed at the
// real-time rate of the format, so a caller that waits for the position never hangs; the
// position never passes the bytes queued and does not bank time while nothing is queued.
//
// Threads: `Open`, `FreeBuffers` and destruction run on the UI thread while no other thread
// uses the output. `FillBuffer`, `PlayBuffer`, `GetPosition` and `WriteIndex` run on the
// playback thread. `Reset` and `SetVolume` may run on the UI thread at any time. The queue and
// the position are shared with the device's callback thread and are guarded by the device
// lock (`SDL_LockAudioDevice`), or by a mutex when there is no device.
class CSoundOut {
public:
    static constexpr int kBufferCount = 8;

    CSoundOut();
    ~CSoundOut();
    CSoundOut(const CSoundOut&) = delete;
    CSoundOut& operator=(const CSoundOut&) = delete;

    // Opens the default output device for 16-bit linear PCM and allocates the eight buffers.
    // Returns 0, also when no device could be opened (see above); -1 for a format it cannot
    // play (not 16 bits, no channels, a buffer size that is 0 or not whole sample frames) or
    // when the buffers cannot be allocated.
    int Open(int samplesPerSecond, int bitsPerSample, int channels, std::uint32_t bufferSize);
    // Resets and closes the device, then frees the buffers. Does nothing when not open.
    void FreeBuffers();
    // Copies `length` bytes into the buffer at the write index; 1 on success. 0 when not open,
    // when `length` is above the buffer size, or when all eight buffers are still queued.
    int FillBuffer(const std::uint8_t* data, std::size_t length);
    // Queues the whole buffer at the write index and moves the write index on by one, modulo
    // eight. Does nothing when not open or when all eight buffers are queued.
    void PlayBuffer();
    // Bytes played since `Open` or the last `Reset`.
    int GetPosition();
    // Drops every queued buffer at once and sets the position to 0; the write index stays.
    // Returns 1.
    int Reset();
    // The output gain on both channels, 0 (silent) to 100 (unchanged), applied as the device
    // takes the samples. 100 until set.
    void SetVolume(int percent);

    // Index (0..7) of the buffer that the next fill goes to.
    int WriteIndex() const { return m_writeIndex; }
    // False when no device could be opened and the position follows the clock instead.
    bool HasDevice() const { return m_device != 0; }

private:
    class RingGuard;

    static void DeviceCallback(void* self, std::uint8_t* stream, int length);
    // Takes up to `length` bytes from the head of the queue, into `out` (with the gain) when
    // it is not null; returns the bytes taken. Call with the ring guarded.
    std::size_t Consume(std::uint8_t* out, std::size_t length);
    // Without a device, consumes what real time has played since the last call. Call with the
    // ring guarded.
    void CatchUp();
    std::uint8_t* Buffer(int index) const;

    // Bytes per second and per sample frame of the format.
    std::uint32_t m_avgBytesPerSecond = 0;
    std::uint32_t m_blockAlign = 0;

    std::uint32_t m_bufferSize = 0;
    bool m_open = false;
    bool m_audioInitialised = false;
    std::uint32_t m_device = 0;
    // The eight buffers, one after another in one allocation.
    std::unique_ptr<std::uint8_t[]> m_buffers;

    // Written by the playback thread with the ring guarded; read by it freely.
    int m_writeIndex = 0;
    // Guarded by the ring: the queue is the m_queued buffers from m_playIndex on, of which the
    // first has m_playOffset bytes played.
    int m_playIndex = 0;
    int m_queued = 0;
    std::uint32_t m_playOffset = 0;
    std::uint32_t m_position = 0;
    RealTimePlayhead m_playhead{0, 1};
    // Guards the ring when there is no device.
    std::mutex m_noDeviceMutex;

    // Gain applied to each sample, 0..kUnityGain.
    static constexpr int kUnityGain = 65535;
    std::atomic<int> m_gain{kUnityGain};
};
