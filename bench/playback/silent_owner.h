// An engine owner for benchmarks: the decoders are the real ones, the speaker consumes
// each block as it is written, every password is accepted, the other roles are absent,
// and nothing waits. When the engine waits paused, the run ends.
#pragma once

#include "engine_state.h"
#include "jpeg_decoder.h"
#include "playback_callees.h"
#include "playback_clock.h"
#include "playback_observer.h"

#include <array>

// Plays all three callee roles, the clock and the observer in one object, so a playback run needs
// no window or sound device. Data goes from the engine into Decode, whose result comes back
// through VideoHandled, while sound blocks only advance a byte count. Control returns through the
// shared EngineState, where PausedWait clears the running flag. The state is held by reference and
// must outlive this object.
class SilentOwner : public VideoCallees,
                    public SpeakerCallees,
                    public PromptCallees,
                    public PlaybackClock,
                    public PlaybackObserver {
public:
    explicit SilentOwner(EngineState& state) : m_state(state) {
        for (CJpegDecoder& decoder : m_decoders) {
            decoder.Init();
        }
    }

    // The pointers refer to this object itself, so it must stay alive and in place while an engine
    // uses them.
    PlaybackCallees Callees() { return {.video = this, .speaker = this, .prompts = this}; }

    int DecodedFrames() const { return m_decoded; }
    int LastShownCounter() const { return m_lastShownCounter; }
    // The speaker position and the decoders keep their state, so the byte count carries on across
    // a reset.
    void ResetCounts() {
        m_decoded = 0;
        m_lastShownCounter = -1;
    }

    const std::uint8_t* Decode(int channel, const std::uint8_t* data, std::uint32_t length,
                               int width, int height) override {
        const std::uint8_t* frame = m_decoders[channel].Decode(data, length, width, height);
        // Adds 1 for a picture and 0 for a null result, so failed decodes are not counted.
        m_decoded += frame != nullptr;
        return frame;
    }
    void ResetDecoder(int channel) override { m_decoders[channel].Reset(); }
    void VideoHandled(const asd::VideoFrameHeader&, int counter, DecodeResult result) override {
        if (result == DecodeResult::Ok) {
            // A failed frame leaves the counter of the last good one; -1 means none since the last
            // reset.
            m_lastShownCounter = counter;
        }
    }
    void PausedWait() override { m_state.running = 0; }
    // Writes of 1000 and 600 bytes give position 1600.
    std::uint32_t SpeakerGetPosition() override { return m_speakerBytes; }
    int SpeakerWrite(const std::uint8_t*, std::uint32_t length) override {
        m_speakerBytes += length;
        return 1;
    }
    int AskPassword(const char*) override { return 0; }

    void ShowMessage(const std::string&, const std::string&) override {}
    std::optional<std::string> ChooseFolder(const std::string&) override { return std::nullopt; }
    void Present(int, const std::uint8_t*, int, int, int, int, std::int32_t,
                 std::int32_t) override {}
    void SetVehicleNumber(const char*) override {}
    void SetFileVersion(int) override {}
    void SetFilePath(const char*) override {}
    void SetDateText(int, const char*) override {}
    void GetOverlayText(int, char* out, std::size_t size) override {
        if (size > 0) {
            out[0] = '\0';
        }
    }
    std::uint32_t TickCount() override { return 0; }
    void WaitForFrame(int, std::uint32_t) override {}
    void SoundWait() override {}

private:
    EngineState& m_state;
    std::array<CJpegDecoder, 2> m_decoders;
    std::uint32_t m_speakerBytes = 0;
    int m_decoded = 0;
    int m_lastShownCounter = -1;
};
