/*
 * Encodes BGR pictures and stores them with PCM sound in one AVI file. The order is Open,
 * CreateStreams, any mix of WriteFrame and WriteSound, then Finish; m_headerWritten tells the
 * later calls whether the streams are ready. A picture is converted to YUV and given to the
 * encoder, and WritePackets moves the result into the file, while sound skips the encoder. Failed
 * keeps the first error in m_error, which blocks further writing until the next Open.
 */
#include "avi_muxer.h"

#include "avi_format.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace {

// The quality of 9000 of 10,000 on the encoder's quantiser scale of 2 (best) to
// 31 (worst).
constexpr int kQuantiser = 31 - (29 * avi::kQuality + 5000) / 10000;
// One tick is one sample of both channels.
constexpr AVRational kSampleTimeBase{1, avi::kSampleRate};
constexpr char kEncoderName[] = "libxvid";

} // namespace

AviMuxer::AviMuxer() = default;

AviMuxer::~AviMuxer() {
    Finish();
}

bool AviMuxer::Open(const std::string& path) {
    // Finish may record an error for the previous file, so m_error is cleared only after it.
    Finish();
    m_error.clear();
    m_framesInFile = 0;
    if (avformat_alloc_output_context2(&m_format, nullptr, "avi", path.c_str()) < 0) {
        return false;
    }
    if (avio_open(&m_format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) {
        Release();
        return false;
    }
    // Each packet goes to the file as it is written, so a failure is seen at the
    // packet that met it and the frames counted are the frames in the file.
    m_format->flush_packets = 1;
    return true;
}
int AviMuxer::CreateStreams(int width, int height, int rate) {
    // Once the video stream exists a further call returns 1, also after a failed attempt; Open
    // must come first again.
    if (m_format == nullptr || m_video != nullptr || width <= 0 || height <= 0 || rate <= 0) {
        return 1;
    }
    m_video = avformat_new_stream(m_format, nullptr);
    if (m_video == nullptr) {
        return 1;
    }
    const AVCodec* codec = avcodec_find_encoder_by_name(kEncoderName);
    AVCodecContext* encoder = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (encoder == nullptr) {
        return 2;
    }
    encoder->width = width;
    encoder->height = height;
    encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    // Timestamps count frames: at a rate of 25, position 50 lies at 2 seconds.
    encoder->time_base = AVRational{1, rate};
    encoder->gop_size = avi::kKeyFrameInterval;
    // Without B-frames packets leave the encoder in display order, which suits av_write_frame, as
    // it does no reordering.
    encoder->max_b_frames = 0;
    encoder->flags |= AV_CODEC_FLAG_QSCALE;
    // kQuantiser is 31 - 266000 / 10000 = 31 - 26 = 5 in integer arithmetic; FFmpeg takes it
    // scaled to lambda units.
    encoder->global_quality = kQuantiser * FF_QP2LAMBDA;
    encoder->thread_count = 1; // one encoder per camera, each on its own thread
    if (avcodec_open2(encoder, codec, nullptr) < 0) {
        avcodec_free_context(&encoder);
        return 2;
    }
    m_encoder = encoder;
    avcodec_parameters_from_context(m_video->codecpar, m_encoder);
    // Must follow the parameter copy, which overwrites the tag.
    m_video->codecpar->codec_tag = MKTAG('X', 'V', 'I', 'D');
    m_video->time_base = m_encoder->time_base;

    // The sound stream exists whether or not sound is exported.
    m_audio = avformat_new_stream(m_format, nullptr);
    // A missing sound stream does not stop the video; WriteSound then returns false.
    if (m_audio != nullptr) {
        AVCodecParameters* par = m_audio->codecpar;
        par->codec_type = AVMEDIA_TYPE_AUDIO;
        par->codec_id = AV_CODEC_ID_PCM_S16LE;
        par->codec_tag = 1; // PCM
        par->sample_rate = avi::kSampleRate;
        av_channel_layout_default(&par->ch_layout, avi::kChannels);
        par->bits_per_coded_sample = avi::kBitsPerSample;
        par->block_align = avi::kBlockAlign;
        par->bit_rate = static_cast<std::int64_t>(avi::kBytesPerSecond) * 8;
        m_audio->time_base = kSampleTimeBase;
    }

    m_frame = av_frame_alloc();
    m_packet = av_packet_alloc();
    m_convert = sws_getContext(width, height, AV_PIX_FMT_BGR24, width, height, AV_PIX_FMT_YUV420P,
                               SWS_POINT, nullptr, nullptr, nullptr);
    if (m_frame == nullptr || m_packet == nullptr || m_convert == nullptr) {
        return 1;
    }
    m_frame->format = AV_PIX_FMT_YUV420P;
    m_frame->width = width;
    m_frame->height = height;
    if (av_frame_get_buffer(m_frame, 0) < 0 || avformat_write_header(m_format, nullptr) < 0) {
        return 1;
    }
    // Set only after the header succeeded, because av_write_trailer may not run without one.
    m_headerWritten = true;
    return 0;
}

int AviMuxer::WriteFrame(const std::uint8_t* bgr, int position) {
    // The encoder may still hold the last picture's buffer; making the frame writable gives it a
    // fresh one in that case.
    if (!m_headerWritten || m_error || Failed(av_frame_make_writable(m_frame))) {
        return 0;
    }
    // After a frame at 10 the next free position is 11: a request for 10 goes to 11, while one for
    // 15 stays and leaves a gap.
    const std::int64_t at = position > m_nextPosition ? position : m_nextPosition;
    // The muxer lays the first packet at 0 and fills later gaps itself; an empty
    // packet at 0 keeps a later first frame at its own position.
    if (m_framesWritten == 0 && at > 0 && !WriteEmptyVideoPacket(0)) {
        return 0;
    }
    const std::uint8_t* source[1] = {bgr};
    // Rows are read without padding, width * 3 bytes each.
    const int sourceStride[1] = {m_encoder->width * 3};
    sws_scale(m_convert, source, sourceStride, 0, m_encoder->height, m_frame->data,
              m_frame->linesize);
    m_frame->pts = at;
    m_frame->quality = m_encoder->global_quality;
    // Counts frames handed over, not positions, so gaps do not shift the key frames: 0, 30, 60.
    m_frame->pict_type =
        m_framesWritten % avi::kKeyFrameInterval == 0 ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
    if (Failed(avcodec_send_frame(m_encoder, m_frame))) {
        return 0;
    }
    ++m_framesWritten;
    m_nextPosition = at + 1;
    return WritePackets();
}

// Moves every packet the encoder has ready into the file; the bytes written.
int AviMuxer::WritePackets() {
    int bytes = 0;
    for (;;) {
        const int received = avcodec_receive_packet(m_encoder, m_packet);
        // Needing more input and being drained are negative results too; they are tested first so
        // that Failed does not keep them as errors.
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF || Failed(received)) {
            return bytes;
        }
        m_packet->stream_index = m_video->index;
        // Writing the header may have changed the stream's time base, so encoder ticks are
        // converted.
        av_packet_rescale_ts(m_packet, m_encoder->time_base, m_video->time_base);
        // Taken before the unref, which resets the packet.
        const int size = m_packet->size;
        const int written = av_write_frame(m_format, m_packet);
        av_packet_unref(m_packet);
        if (Failed(written)) {
            return bytes;
        }
        bytes += size;
        ++m_framesInFile;
    }
}

// This packet carries no data and is not counted in m_framesInFile.
bool AviMuxer::WriteEmptyVideoPacket(std::int64_t position) {
    av_packet_unref(m_packet);
    m_packet->stream_index = m_video->index;
    m_packet->pts = m_packet->dts =
        av_rescale_q(position, m_encoder->time_base, m_video->time_base);
    return !Failed(av_write_frame(m_format, m_packet));
}

bool AviMuxer::WriteSound(const std::uint8_t* block, std::uint32_t length,
                          std::int64_t samplePosition) {
    if (!m_headerWritten || m_error || m_audio == nullptr || length == 0) {
        return false;
    }
    if (Failed(av_new_packet(m_packet, static_cast<int>(length)))) {
        return false;
    }
    std::copy(block, block + length, m_packet->data);
    m_packet->stream_index = m_audio->index;
    m_packet->pts = m_packet->dts =
        av_rescale_q(samplePosition, kSampleTimeBase, m_audio->time_base);
    // A block of 8192 bytes lasts 8192 / 4 = 2048 samples.
    m_packet->duration =
        av_rescale_q(length / avi::kBlockAlign, kSampleTimeBase, m_audio->time_base);
    m_packet->flags |= AV_PKT_FLAG_KEY;
    const int written = av_write_frame(m_format, m_packet);
    av_packet_unref(m_packet);
    return !Failed(written);
}

std::error_code AviMuxer::Finish() {
    if (m_headerWritten) {
        // A null frame switches the encoder to draining, so WritePackets can fetch what it still
        // holds.
        if (!m_error && !Failed(avcodec_send_frame(m_encoder, nullptr))) {
            WritePackets();
        }
        // The trailer runs even after a failure: it frees the muxer's state, and
        // whatever of the index still fits is written.
        Failed(av_write_trailer(m_format));
        m_headerWritten = false;
    }
    // Also closes a file whose header was never written. Flushing first makes a failure on the
    // last buffered bytes visible in the error field.
    if (m_format != nullptr && m_format->pb != nullptr) {
        avio_flush(m_format->pb);
        Failed(m_format->pb->error);
        Failed(avio_closep(&m_format->pb));
    }
    Release();
    return m_error;
}

bool AviMuxer::Failed(int averror) {
    return KeepFirstFfmpegError(m_error, averror);
}

// Copes with a half-built state, since the FFmpeg free functions used accept null. The streams
// belong to the format context and are only forgotten here. m_error and m_framesInFile survive, so
// they can be read after Finish.
void AviMuxer::Release() {
    sws_freeContext(m_convert);
    m_convert = nullptr;
    av_packet_free(&m_packet);
    av_frame_free(&m_frame);
    avcodec_free_context(&m_encoder);
    if (m_format != nullptr) {
        avio_closep(&m_format->pb);
        avformat_free_context(m_format);
        m_format = nullptr;
    }
    m_video = nullptr;
    m_audio = nullptr;
    m_nextPosition = 0;
    m_framesWritten = 0;
}

namespace {

class FfmpegErrorCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "ffmpeg"; }
    std::string message(int code) const override {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(code, text, sizeof text);
        return text;
    }
    // AVERROR(e) is -e for a system error: it compares equal to std::errc's.
    std::error_condition default_error_condition(int code) const noexcept override {
        // With ENOSPC as 28, the code -28 becomes generic condition 28 and equals
        // std::errc::no_space_on_device. FFmpeg's own codes, such as AVERROR_EOF, lie far below
        // -4096 and stay in this category.
        if (code < 0 && code > -kLargestErrno) {
            return std::generic_category().default_error_condition(-code);
        }
        return {code, *this};
    }

private:
    static constexpr int kLargestErrno = 4096;
};

} // namespace

const std::error_category& FfmpegCategory() {
    // Error categories compare by address, so there must be exactly one instance.
    static const FfmpegErrorCategory category;
    return category;
}

bool KeepFirstFfmpegError(std::error_code& kept, int averror) {
    if (averror >= 0) {
        return false;
    }
    // Later failures still return true but do not replace the first, which is closest to the
    // cause.
    if (!kept) {
        kept = std::error_code(averror, FfmpegCategory());
    }
    return true;
}
