/*
 * Stores JPEG frames and PCM sound through FFmpeg's Matroska muxer without re-encoding them. Open
 * comes first and writes the header; then AddFrame and AddSound work out a time for their bytes
 * and hand them to Write, which converts it to the stream's own units; Finish closes the file. The
 * first error stays in m_error, and from then on Write refuses further packets.
 */
#include "matroska_copy.h"

#include "asd_format.h"
#include "capture_stamp.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/error.h>
}

#include <algorithm>

namespace evidence {

namespace {

constexpr AVRational kMicroseconds{1, 1000000};
constexpr AVRational kSamples{1, asd::kSoundSampleRate};

} // namespace

MatroskaCopy::~MatroskaCopy() {
    Finish();
}

bool MatroskaCopy::Failed(int averror) {
    if (averror >= 0) {
        return false;
    }
    // Later errors often follow from the first, so they do not replace its text.
    if (m_error.empty()) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(averror, text, sizeof text);
        m_error = text;
    }
    return true;
}

bool MatroskaCopy::Open(const std::string& path, const MatroskaLayout& layout) {
    m_origin = layout.origin;
    if (Failed(avformat_alloc_output_context2(&m_format, nullptr, "matroska", path.c_str()))) {
        return false;
    }
    m_video = avformat_new_stream(m_format, nullptr);
    m_sound = avformat_new_stream(m_format, nullptr);
    m_packet = av_packet_alloc();
    if (m_video == nullptr || m_sound == nullptr || m_packet == nullptr) {
        return !Failed(AVERROR(ENOMEM));
    }
    AVCodecParameters* video = m_video->codecpar;
    video->codec_type = AVMEDIA_TYPE_VIDEO;
    video->codec_id = AV_CODEC_ID_MJPEG;
    video->width = layout.width;
    video->height = layout.height;
    m_video->time_base = kMicroseconds;

    AVCodecParameters* sound = m_sound->codecpar;
    sound->codec_type = AVMEDIA_TYPE_AUDIO;
    // The sound is copied byte for byte, so the codec has to name the byte order it already has.
    sound->codec_id = layout.bigEndianSound ? AV_CODEC_ID_PCM_S16BE : AV_CODEC_ID_PCM_S16LE;
    sound->sample_rate = asd::kSoundSampleRate;
    av_channel_layout_default(&sound->ch_layout, asd::kSoundChannels);
    sound->bits_per_coded_sample = 16;
    sound->block_align = asd::kSoundChannels * 2;
    m_sound->time_base = kSamples;

    av_dict_set(&m_format->metadata, "creation_time", IsoCaptureTime(layout.origin).c_str(), 0);
    if (Failed(avio_open(&m_format->pb, path.c_str(), AVIO_FLAG_WRITE)) ||
        Failed(avformat_write_header(m_format, nullptr))) {
        return false;
    }
    // From here on the file needs a trailer; without this flag Finish writes none.
    m_headerWritten = true;
    return true;
}

bool MatroskaCopy::Write(int streamIndex, const std::uint8_t* data, std::uint32_t size,
                         std::int64_t pts, std::int64_t duration) {
    if (!m_headerWritten || !m_error.empty() ||
        Failed(av_new_packet(m_packet, static_cast<int>(size)))) {
        return false;
    }
    std::copy(data, data + size, m_packet->data);
    m_packet->stream_index = streamIndex;
    m_packet->pts = m_packet->dts = pts;
    m_packet->duration = duration;
    m_packet->flags |= AV_PKT_FLAG_KEY; // every JPEG and every PCM block stands alone
    AVStream* stream = m_format->streams[streamIndex];
    const AVRational from = streamIndex == m_video->index ? kMicroseconds : kSamples;
    // Writing the header may change a stream's time base, so it is read here and not assumed: at
    // 1/1000, a time of 33,333 microseconds becomes 33.
    av_packet_rescale_ts(m_packet, from, stream->time_base);
    // The muxer takes over the packet's data and leaves m_packet blank for the next call.
    return !Failed(av_interleaved_write_frame(m_format, m_packet));
}

bool MatroskaCopy::AddFrame(const std::uint8_t* jpeg, std::uint32_t size, std::int64_t capture) {
    // With an origin of 1,000,000, captures at 1,040,000 and then 1,010,000 both get 40,000; a
    // first frame from before the origin gets 0.
    const std::int64_t at = std::max(capture - m_origin, m_lastVideo);
    m_lastVideo = at;
    if (!Write(m_video->index, jpeg, size, at, 0)) {
        return false;
    }
    ++m_frames;
    return true;
}

bool MatroskaCopy::AddSound(const std::uint8_t* block, std::uint32_t size, std::int64_t capture) {
    // Negative means no block yet: the capture time sets just the start, and from then on the
    // position grows by the samples counted.
    if (m_nextSample < 0) {
        m_nextSample =
            std::max<std::int64_t>(0, av_rescale_q(capture - m_origin, kMicroseconds, kSamples));
    }
    // Two bytes per channel: with two channels, 4,096 bytes are 1,024 samples.
    const std::int64_t samples = size / (asd::kSoundChannels * 2);
    const bool written = Write(m_sound->index, block, size, m_nextSample, samples);
    m_nextSample += samples;
    return written;
}

std::string MatroskaCopy::Finish() {
    if (m_headerWritten) {
        // The trailer runs even after a failure: it frees the muxer's state.
        Failed(av_write_trailer(m_format));
        // Cleared so that the destructor's call after an explicit Finish writes no second trailer.
        m_headerWritten = false;
    }
    if (m_format != nullptr) {
        if (m_format->pb != nullptr) {
            avio_flush(m_format->pb);
            // The flush comes first, so that a failure to write the bytes still buffered shows up
            // in this error field.
            Failed(m_format->pb->error);
            Failed(avio_closep(&m_format->pb));
        }
        avformat_free_context(m_format);
        m_format = nullptr;
    }
    av_packet_free(&m_packet);
    return m_error;
}

} // namespace evidence
