/*
 * Plays PCM from a ring of equal buffers: FillBuffer copies into the write slot, PlayBuffer queues
 * that slot, and Consume takes bytes from the head and moves the position. With a device, SDL's
 * callback drives Consume; without one, CatchUp does so from the clock whenever a caller fills,
 * queues or asks for the position. Both ways share the queue fields, so callers hold a RingGuard
 * around them. Open must succeed before the other calls have any effect on the ring.
 */
#include "sound_out.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Frames the device asks for at a time: 64 ms at 8000 samples per second, the step in which
// the position moves.
constexpr Uint16 kDeviceFrames = 512;

} // namespace

// Holds the lock that guards the ring against the device's callback thread.
class CSoundOut::RingGuard {
public:
    // Lock and unlock each choose by m_device, so it must not change while a guard lives. The
    // mutex is not recursive, which is why Consume and CatchUp expect the guard instead of taking
    // it.
    explicit RingGuard(CSoundOut& out) : m_out(out) {
        if (m_out.m_device != 0) {
            SDL_LockAudioDevice(m_out.m_device);
        } else {
            m_out.m_noDeviceMutex.lock();
        }
    }
    ~RingGuard() {
        if (m_out.m_device != 0) {
            SDL_UnlockAudioDevice(m_out.m_device);
        } else {
            m_out.m_noDeviceMutex.unlock();
        }
    }
    RingGuard(const RingGuard&) = delete;
    RingGuard& operator=(const RingGuard&) = delete;

private:
    CSoundOut& m_out;
};

CSoundOut::CSoundOut() = default;

CSoundOut::~CSoundOut() {
    FreeBuffers();
}

int CSoundOut::Open(int samplesPerSecond, int bitsPerSample, int channels,
                    std::uint32_t bufferSize) {
    FreeBuffers();
    if (samplesPerSecond <= 0 || bitsPerSample != 16 || channels <= 0 || channels > 8) {
        return -1;
    }
    const auto blockAlign = static_cast<std::uint32_t>(bitsPerSample * channels / 8);
    if (bufferSize == 0 || bufferSize % blockAlign != 0) {
        return -1;
    }
    m_blockAlign = blockAlign;
    m_avgBytesPerSecond = static_cast<std::uint32_t>(samplesPerSecond) * blockAlign;
    m_bufferSize = bufferSize;
    // The trailing parentheses zero the memory, and nothrow turns a failed allocation into null.
    // m_open is still false at that point, so the other methods keep refusing.
    m_buffers.reset(new (std::nothrow) std::uint8_t[std::size_t{bufferSize} * kBufferCount]());
    if (!m_buffers) {
        return -1;
    }
    // The write index carries over from an earlier opening; the queue is empty once the play index
    // equals it and m_queued is 0.
    m_playIndex = m_writeIndex;
    m_queued = 0;
    m_playOffset = 0;
    m_position = 0;
    m_playhead = RealTimePlayhead(m_avgBytesPerSecond, m_blockAlign);
    m_playhead.Restart(RealTimePlayhead::Clock::now());
    m_open = true;

    // Without this SDL turns SIGINT and SIGTERM into events that nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A failure here or in opening the device leaves m_device at 0, which selects the clock-driven
    // path, and Open still returns 0.
    m_audioInitialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (m_audioInitialised) {
        SDL_AudioSpec wanted{};
        wanted.freq = samplesPerSecond;
        wanted.format = AUDIO_S16LSB;
        wanted.channels = static_cast<Uint8>(channels);
        wanted.samples = kDeviceFrames;
        wanted.callback = &CSoundOut::DeviceCallback;
        wanted.userdata = this;
        SDL_AudioSpec obtained{};
        // SDL converts to whatever the device takes, so the callback always sees our format.
        m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
        if (m_device != 0) {
            SDL_PauseAudioDevice(m_device, 0);
        }
    }
    return 0;
}

void CSoundOut::FreeBuffers() {
    if (!m_open) {
        return;
    }
    // Must come while m_open is still set, as Reset does nothing otherwise.
    Reset();
    if (m_device != 0) {
        // Returns once the callback thread has ended, so no buffer is in use after it.
        SDL_CloseAudioDevice(m_device);
        m_device = 0;
    }
    if (m_audioInitialised) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_audioInitialised = false;
    }
    m_buffers.reset();
    m_open = false;
}

// Filling does not queue. A fill shorter than the buffer leaves the old bytes behind it, and
// PlayBuffer queues those too.
int CSoundOut::FillBuffer(const std::uint8_t* data, std::size_t length) {
    if (!m_open || length > m_bufferSize || (data == nullptr && length > 0)) {
        return 0;
    }
    RingGuard guard(*this);
    // Without a device, slots are freed only by catching up, so a full ring would otherwise stay
    // full for a caller that just retries the fill.
    CatchUp();
    // The buffer at the write index is with the device only when all eight are queued.
    if (m_queued == kBufferCount) {
        return 0;
    }
    if (length > 0) {
        std::memcpy(Buffer(m_writeIndex), data, length);
    }
    return 1;
}

void CSoundOut::PlayBuffer() {
    if (!m_open) {
        return;
    }
    RingGuard guard(*this);
    // Catching up before the queue grows lets an empty queue restart the clock; otherwise the idle
    // time would count as playing time of the new buffer.
    CatchUp();
    if (m_queued == kBufferCount) {
        return;
    }
    ++m_queued;
    m_writeIndex = (m_writeIndex + 1) % kBufferCount;
}

int CSoundOut::GetPosition() {
    if (!m_open) {
        return 0;
    }
    RingGuard guard(*this);
    CatchUp();
    return static_cast<int>(m_position);
}

int CSoundOut::Reset() {
    if (!m_open) {
        return 1;
    }
    RingGuard guard(*this);
    m_queued = 0;
    // The next buffer queued is then the next one played, even if it was filled before the reset.
    m_playIndex = m_writeIndex;
    m_playOffset = 0;
    m_position = 0;
    m_playhead.Restart(RealTimePlayhead::Clock::now());
    return 1;
}

void CSoundOut::SetVolume(int percent) {
    // 50 percent gives 32767; 100 gives exactly kUnityGain, which Consume copies without scaling.
    m_gain.store(std::clamp(percent, 0, 100) * kUnityGain / 100);
}

void CSoundOut::DeviceCallback(void* self, std::uint8_t* stream, int length) {
    auto* out = static_cast<CSoundOut*>(self);
    const auto wanted = static_cast<std::size_t>(std::max(length, 0));
    // SDL holds the device lock while it calls back.
    const std::size_t played = out->Consume(stream, wanted);
    // Zero is silence in signed samples, so a queue that runs dry is heard as a gap, not as stale
    // data.
    std::memset(stream + played, 0, wanted - played);
}

// One call may span buffers: with 800-byte buffers, three queued and 600 bytes of the first
// played, a request for 1024 takes 200, 800 and 24, leaving one queued at offset 24.
std::size_t CSoundOut::Consume(std::uint8_t* out, std::size_t length) {
    const int gain = m_gain.load();
    std::size_t taken = 0;
    while (taken < length && m_queued > 0) {
        const std::size_t n = std::min<std::size_t>(length - taken, m_bufferSize - m_playOffset);
        if (out != nullptr) {
            const std::uint8_t* from = Buffer(m_playIndex) + m_playOffset;
            std::uint8_t* to = out + taken;
            if (gain == kUnityGain) {
                std::memcpy(to, from, n);
            } else {
                // Little-endian signed 16-bit samples; n is whole samples.
                for (std::size_t i = 0; i + 1 < n; i += 2) {
                    const auto sample = static_cast<std::int16_t>(from[i] | (from[i + 1] << 8));
                    // The product fits in 32 bits even for -32768 at full gain. At gain 32767 a
                    // sample of 1000 becomes 499, as the division drops the fraction.
                    const auto scaled = static_cast<std::uint16_t>(sample * gain / kUnityGain);
                    to[i] = static_cast<std::uint8_t>(scaled & 0xFF);
                    to[i + 1] = static_cast<std::uint8_t>(scaled >> 8);
                }
            }
        }
        taken += n;
        m_playOffset += static_cast<std::uint32_t>(n);
        // A buffer leaves the queue only when its last byte is taken, so FillBuffer cannot
        // overwrite one that is partly played.
        if (m_playOffset == m_bufferSize) {
            m_playOffset = 0;
            m_playIndex = (m_playIndex + 1) % kBufferCount;
            --m_queued;
        }
    }
    m_position += static_cast<std::uint32_t>(taken);
    return taken;
}

void CSoundOut::CatchUp() {
    if (m_device != 0) {
        return;
    }
    // Three queued 800-byte buffers with 600 bytes played leave 1800. An empty queue always has
    // offset 0, so the subtraction cannot wrap.
    const std::size_t queuedBytes =
        static_cast<std::size_t>(m_queued) * m_bufferSize - m_playOffset;
    // Advance returns no more than queuedBytes, so Consume takes all of it and the playhead's
    // count stays in step with m_position.
    Consume(nullptr, m_playhead.Advance(RealTimePlayhead::Clock::now(), queuedBytes));
}

std::uint8_t* CSoundOut::Buffer(int index) const {
    return m_buffers.get() + static_cast<std::size_t>(index) * m_bufferSize;
}
