/*
 * Serves the playback engine during an export: it decodes frames, builds their overlay text,
 * passes frames and sound to the AVI writers and collects the GPS track. The engine drives it
 * through the callee interfaces. Present stores a channel's text and GetOverlayText hands it out
 * later, so Present must come first for the text to be current. The engine state is shared by
 * reference: SetGps reads it, and PausedWait changes it to end the run.
 */
#include "export_owner.h"

#include "engine_state.h"
#include "overlay_text.h"

#include <cstdio>

// State, writers and prompts are kept as references and must outlive this object.
ExportOwner::ExportOwner(EngineState& state, ExportWriters& writers, UserPrompts& prompts,
                         std::function<void(int)> progress, std::string password)
    : m_state(state), m_writers(writers), m_prompts(prompts), m_progress(std::move(progress)),
      m_password(std::move(password)) {
    for (CJpegDecoder& decoder : m_decoders) {
        decoder.Init();
    }
}

void ExportOwner::ShowMessage(const std::string& text, const std::string& caption) {
    m_prompts.ShowMessage(text, caption);
}

void ExportOwner::SetGps(const asd::GpsRecord& record) {
    // A seek to the start position walks the GPS records before it; they are not exported.
    if (m_state.exportActive == 1 && m_state.state == PlayerState::Playing) {
        if (std::optional<GpxPoint> point = GpxPointOf(record)) {
            m_track.push_back(*point);
        }
    }
}

// The channel indexes an array of two decoders unchecked, so it must be 0 or 1.
const std::uint8_t* ExportOwner::Decode(int channel, const std::uint8_t* data, std::uint32_t length,
                                        int width, int height) {
    return m_decoders[channel].Decode(data, length, width, height);
}

void ExportOwner::ResetDecoder(int channel) {
    m_decoders[channel].Reset();
}

void ExportOwner::Present(int channel, const std::uint8_t*, int, int, int, int,
                          std::int32_t seconds, std::int32_t) {
    m_overlayText[channel] = FormatOverlayText(m_vehicleNumber, seconds);
}

// Text longer than the buffer is cut to size - 1 characters plus the terminator. The "%s" keeps a
// percent sign in the vehicle number from being read as a format.
void ExportOwner::GetOverlayText(int channel, char* out, std::size_t size) {
    std::snprintf(out, size, "%s", m_overlayText[channel].c_str());
}

void ExportOwner::AviWriteFrame(int channel, const FrameBitmapInfo& info, const std::uint8_t* frame,
                                int position, const char* text) {
    m_writers.Writer(channel).WriteFrame(info, frame, position, text);
}

void ExportOwner::AviWriteSound(int channel, const std::uint8_t* block, std::uint32_t length) {
    m_writers.Writer(channel).WriteSound(block, length);
}

// Returns 0 to accept and -1 to refuse. The password was fixed at construction, so asking again
// would give the same answer.
int ExportOwner::AskPassword(const char* expected) {
    if (m_password == expected) {
        return 0;
    }
    m_prompts.ShowMessage("the recording is password protected; give its password with "
                          "--password",
                          "Password Error");
    return -1;
}

void ExportOwner::AviProgress(int wParam, int) {
    // Calling an empty std::function throws, so a run without a progress receiver skips the call.
    if (m_progress) {
        m_progress(wParam);
    }
}

void ExportOwner::PausedWait() {
    m_state.running = 0; // the duration was reached: the engine paused itself
}
