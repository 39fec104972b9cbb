/*
 * Plays sound through at most one CSoundOut, which Open creates and Close destroys. The volume is
 * kept here as well as in the output, so it can be set while nothing is open and reaches the next
 * output before that one opens.
 */
#include "speaker_out.h"

CDxSpeakerOut::CDxSpeakerOut() = default;

CDxSpeakerOut::~CDxSpeakerOut() = default;

int CDxSpeakerOut::Open(int samplesPerSecond, int bitsPerSample, int channels,
                        std::uint32_t bufferSize) {
    Close();
    auto output = std::make_unique<CSoundOut>();
    output->SetVolume(m_volume);
    const int result = output->Open(samplesPerSecond, bitsPerSample, channels, bufferSize);
    // After a failure the new output dies with the local pointer; m_output stays empty and Write
    // returns 0.
    if (result == 0) {
        m_output = std::move(output);
    }
    return result;
}

void CDxSpeakerOut::Close() {
    if (m_output) {
        m_output->FreeBuffers();
        m_output.reset();
    }
}

int CDxSpeakerOut::Write(const std::uint8_t* data, std::size_t length) {
    if (!m_output || m_output->FillBuffer(data, length) == 0) {
        return 0;
    }
    m_output->PlayBuffer();
    return 1;
}

int CDxSpeakerOut::Reset() {
    if (m_output) {
        m_output->Reset();
    }
    return 1;
}

int CDxSpeakerOut::GetPosition() {
    return m_output ? m_output->GetPosition() : 0;
}

void CDxSpeakerOut::SetVolume(int percent) {
    m_volume = percent;
    if (m_output) {
        m_output->SetVolume(percent);
    }
}
