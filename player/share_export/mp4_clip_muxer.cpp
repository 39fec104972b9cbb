/*
 * Encodes BGR pictures, 16-bit PCM and text cues into the three tracks of one MP4 file through
 * FFmpeg. Open sets up the encoders, then the file, then the header, and only then do the Write
 * calls do anything. Pictures and sound go through Encode, while cues use FFmpeg's older subtitle
 * call and build their own packet, and both paths share m_packet and end in the interleaving
 * writer. FFmpeg result codes are passed to Failed, which records into m_error, and an error there
 * turns later writes into no-ops. Finish drains the encoders and writes the trailer, whereas
 * Abandon only frees.
 */
#include "mp4_clip_muxer.h"

#include "avi_muxer.h" // FfmpegCategory

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>

namespace {

// Video times in the 90 kHz clock of MPEG; cue times in milliseconds.
constexpr AVRational kVideoTimeBase{1, 90000};
// Callers give picture and cue times in this unit; each is rescaled to the clock of its own track.
constexpr AVRational kMicros{1, 1000000};
constexpr AVRational kCueTimeBase{1, 1000};
// Bits per second for the whole sound track, not per channel.
constexpr std::int64_t kSoundBitRate = 64000;
constexpr int kCueBufferSize = 4096;

// What the mov_text encoder needs to know of the style: one default style, white text
// at the bottom centre.
constexpr char kSubtitleHeader[] =
    "[Script Info]\r\nScriptType: v4.00+\r\nPlayResX: 384\r\nPlayResY: 288\r\n\r\n"
    "[V4+ Styles]\r\nFormat: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, "
    "OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, "
    "Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\r\n"
    "Style: Default,Sans,16,&Hffffff,&Hffffff,&H0,&H0,0,0,0,0,100,100,0,0,1,1,0,2,10,10,10,0"
    "\r\n\r\n[Events]\r\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, "
    "Effect, Text\r\n";

// Stands in where setup fails without an FFmpeg code, such as an encoder lookup that returns null.
std::error_code Unavailable() {
    return std::make_error_code(std::errc::function_not_supported);
}

} // namespace

// Without a Finish before it, this leaves a file with no index, which players cannot open. After
// Finish there is nothing left to free.
Mp4ClipMuxer::~Mp4ClipMuxer() {
    Abandon();
}

std::error_code Mp4ClipMuxer::Open(const std::string& path, const Mp4ClipFormat& format) {
    Abandon();
    m_error.clear();
    m_pictures = 0;
    m_lastPts = -1;
    m_soundPts = 0;
    m_pending.clear();
    // The container is named outright, so the extension of the path does not choose it.
    if (Failed(avformat_alloc_output_context2(&m_format, nullptr, "mp4", path.c_str()))) {
        return m_error;
    }
    m_packet = av_packet_alloc();
    // The encoders come before avio_open, so a missing encoder or a refused setting fails before
    // an existing file at this path is truncated.
    if (m_packet == nullptr || !OpenVideo(format) || !OpenSound(format) || !OpenSubtitles()) {
        if (!m_error) {
            m_error = Unavailable();
        }
        Release();
        return m_error;
    }
    if (Failed(avio_open(&m_format->pb, path.c_str(), AVIO_FLAG_WRITE))) {
        Release();
        return m_error;
    }
    AVDictionary* options = nullptr;
    av_dict_set(&options, "movflags", "+faststart", 0);
    // FFmpeg puts the options it did not use back into the dictionary, so it is freed here whether
    // or not the header was written.
    const int written = avformat_write_header(m_format, &options);
    av_dict_free(&options);
    if (Failed(written)) {
        return m_error;
    }
    // This flag opens the gate for the Write calls and makes Finish write a trailer.
    m_headerWritten = true;
    return {};
}

bool Mp4ClipMuxer::OpenVideo(const Mp4ClipFormat& format) {
    // Chosen by name because the preset, profile and crf options below are those of libx264, which
    // another H.264 encoder may not understand.
    const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
    m_video = codec != nullptr ? avcodec_alloc_context3(codec) : nullptr;
    if (m_video == nullptr) {
        return false;
    }
    // 4:2:0 video halves the chroma in both directions, so libx264 refuses to open with an odd
    // width or height.
    m_video->width = format.width;
    m_video->height = format.height;
    m_video->pix_fmt = AV_PIX_FMT_YUV420P;
    m_video->time_base = kVideoTimeBase;
    m_video->framerate = AVRational{format.frameRate, 1};
    m_video->thread_count = 0; // as many as the cores serve (libavcodec's default is one)
    // The picture converter's matrix and range, said in the stream so players agree.
    m_video->color_range = AVCOL_RANGE_MPEG;
    m_video->colorspace = AVCOL_SPC_SMPTE170M;
    m_video->color_primaries = AVCOL_PRI_SMPTE170M;
    m_video->color_trc = AVCOL_TRC_SMPTE170M;
    // MP4 keeps the codec's parameter sets in the track description, not in the stream. The flag
    // has to be set before avcodec_open2, which produces them.
    if ((m_format->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
        m_video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    AVDictionary* options = nullptr;
    av_dict_set(&options, "preset", format.preset.c_str(), 0);
    av_dict_set(&options, "profile", "high", 0);
    av_dict_set_int(&options, "crf", format.crf, 0);
    const int opened = avcodec_open2(m_video, codec, &options);
    av_dict_free(&options);
    if (Failed(opened)) {
        return false;
    }
    m_videoStream = avformat_new_stream(m_format, nullptr);
    m_picture = av_frame_alloc();
    // Both sizes are equal, so this converts the pixel format without scaling.
    m_convert =
        sws_getContext(format.width, format.height, AV_PIX_FMT_BGR24, format.width, format.height,
                       AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (m_videoStream == nullptr || m_picture == nullptr || m_convert == nullptr) {
        return false;
    }
    m_picture->format = AV_PIX_FMT_YUV420P;
    m_picture->width = format.width;
    m_picture->height = format.height;
    // The buffer is sized from the format, width and height set just above. The stream parameters
    // are copied only now because opening the encoder fills in its extradata.
    if (Failed(av_frame_get_buffer(m_picture, 0)) ||
        Failed(avcodec_parameters_from_context(m_videoStream->codecpar, m_video))) {
        return false;
    }
    m_videoStream->time_base = kVideoTimeBase;
    return true;
}

bool Mp4ClipMuxer::OpenSound(const Mp4ClipFormat& format) {
    // No sound is a success that leaves m_sound null; WriteSound and Finish test that pointer to
    // skip the track.
    if (format.soundRate <= 0) {
        return true;
    }
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    m_sound = codec != nullptr ? avcodec_alloc_context3(codec) : nullptr;
    if (m_sound == nullptr) {
        return false;
    }
    m_channels = format.soundChannels;
    // FFmpeg's AAC encoder takes float samples with one plane per channel, which is why WriteSound
    // converts and EncodeSound de-interleaves.
    m_sound->sample_fmt = AV_SAMPLE_FMT_FLTP;
    m_sound->sample_rate = format.soundRate;
    av_channel_layout_default(&m_sound->ch_layout, m_channels);
    m_sound->bit_rate = kSoundBitRate;
    // One tick per sample, so a sound pts is simply a count of samples per channel.
    m_sound->time_base = AVRational{1, format.soundRate};
    if ((m_format->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
        m_sound->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    if (Failed(avcodec_open2(m_sound, codec, nullptr))) {
        return false;
    }
    m_soundStream = avformat_new_stream(m_format, nullptr);
    m_soundFrame = av_frame_alloc();
    if (m_soundStream == nullptr || m_soundFrame == nullptr) {
        return false;
    }
    m_soundStream->time_base = m_sound->time_base;
    return !Failed(avcodec_parameters_from_context(m_soundStream->codecpar, m_sound));
}

bool Mp4ClipMuxer::OpenSubtitles() {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MOV_TEXT);
    m_text = codec != nullptr ? avcodec_alloc_context3(codec) : nullptr;
    if (m_text == nullptr) {
        return false;
    }
    m_text->time_base = kCueTimeBase;
    const auto headerSize = static_cast<int>(sizeof kSubtitleHeader - 1);
    // The codec context takes ownership and frees this with FFmpeg's allocator, so it must come
    // from av_malloc. The extra byte holds the terminator, which the size field leaves out. The
    // encoder parses the header while opening, so it is set before avcodec_open2.
    m_text->subtitle_header = static_cast<std::uint8_t*>(av_malloc(headerSize + 1));
    if (m_text->subtitle_header == nullptr) {
        return false;
    }
    std::memcpy(m_text->subtitle_header, kSubtitleHeader, sizeof kSubtitleHeader);
    m_text->subtitle_header_size = headerSize;
    if (Failed(avcodec_open2(m_text, codec, nullptr))) {
        return false;
    }
    m_textStream = avformat_new_stream(m_format, nullptr);
    if (m_textStream == nullptr) {
        return false;
    }
    m_textStream->time_base = kCueTimeBase;
    return !Failed(avcodec_parameters_from_context(m_textStream->codecpar, m_text));
}

void Mp4ClipMuxer::WritePicture(const std::uint8_t* bgr, std::int64_t micros) {
    if (!m_headerWritten || m_error) {
        return;
    }
    // A time that rounds onto the previous one moves to the next tick: times increase.
    const std::int64_t pts = std::max(av_rescale_q(micros, kMicros, kVideoTimeBase), m_lastPts + 1);
    // The encoder may still hold a reference to the last picture's buffer. This gives the frame a
    // buffer of its own in that case, so the conversion below cannot overwrite pixels still
    // waiting to be encoded.
    if (Failed(av_frame_make_writable(m_picture))) {
        return;
    }
    const std::uint8_t* source[1] = {bgr};
    const int stride[1] = {m_video->width * 3};
    sws_scale(m_convert, source, stride, 0, m_video->height, m_picture->data, m_picture->linesize);
    m_picture->pts = pts;
    m_lastPts = pts;
    ++m_pictures;
    Encode(m_video, m_videoStream, m_picture);
}

void Mp4ClipMuxer::WriteSound(const std::int16_t* values, std::size_t count) {
    if (!m_headerWritten || m_error || m_sound == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        // Maps -32768 to -1.0 and 32767 to just under 1.0.
        m_pending.push_back(values[i] / 32768.0f);
    }
    const int frameSize = m_sound->frame_size;
    // frame_size counts samples per channel. With 1024 and two channels a frame takes 2048 values,
    // so 3000 pending values give one frame and leave 952 for the next call or for Finish.
    while (!m_error && m_pending.size() >= static_cast<std::size_t>(frameSize * m_channels)) {
        EncodeSound(frameSize);
    }
}

void Mp4ClipMuxer::EncodeSound(int samples) {
    // Drops the previous buffer, which the encoder may still reference; av_frame_get_buffer would
    // leak it if it were still attached. The unref also resets the fields, so they are all set
    // again.
    av_frame_unref(m_soundFrame);
    m_soundFrame->format = AV_SAMPLE_FMT_FLTP;
    m_soundFrame->sample_rate = m_sound->sample_rate;
    m_soundFrame->nb_samples = samples;
    if (Failed(av_channel_layout_copy(&m_soundFrame->ch_layout, &m_sound->ch_layout)) ||
        Failed(av_frame_get_buffer(m_soundFrame, 0))) {
        return;
    }
    for (int c = 0; c < m_channels; ++c) {
        auto* plane = reinterpret_cast<float*>(m_soundFrame->extended_data[c]);
        for (int i = 0; i < samples; ++i) {
            // Stereo input L0 R0 L1 R1 becomes the planes L0 L1 and R0 R1.
            plane[i] = m_pending[static_cast<std::size_t>(i * m_channels + c)];
        }
    }
    m_pending.erase(m_pending.begin(), m_pending.begin() + samples * m_channels);
    m_soundFrame->pts = m_soundPts;
    m_soundPts += samples;
    Encode(m_sound, m_soundStream, m_soundFrame);
}

void Mp4ClipMuxer::WriteCue(const std::string& text, std::int64_t micros,
                            std::int64_t durationMicros) {
    if (!m_headerWritten || m_error) {
        return;
    }
    // The encoder reads a dialogue line: ReadOrder, Layer, Style, Name, MarginL,
    // MarginR, MarginV, Effect, Text.
    std::string dialogue = "0,0,Default,,0,0,0,," + text;
    AVSubtitleRect rect{};
    rect.type = SUBTITLE_ASS;
    rect.ass = dialogue.data();
    AVSubtitleRect* rects[] = {&rect};
    AVSubtitle cue{};
    cue.num_rects = 1;
    cue.rects = rects;
    // In milliseconds and relative to the cue's start, so 2500000 microseconds give 2500. The
    // start offset stays 0, as the encoder demands.
    cue.end_display_time = static_cast<std::uint32_t>(durationMicros / 1000);
    std::uint8_t buffer[kCueBufferSize];
    const int size = avcodec_encode_subtitle(m_text, buffer, sizeof buffer, &cue);
    if (Failed(size) || Failed(av_new_packet(m_packet, size))) {
        return;
    }
    std::memcpy(m_packet->data, buffer, static_cast<std::size_t>(size));
    // Stamped directly in the milliseconds requested for the text stream, without the rescaling
    // that Encode does.
    m_packet->pts = m_packet->dts = av_rescale_q(micros, kMicros, kCueTimeBase);
    m_packet->duration = av_rescale_q(durationMicros, kMicros, kCueTimeBase);
    m_packet->stream_index = m_textStream->index;
    // The writer takes over the packet's data and leaves m_packet blank for reuse. The result is
    // only recorded, since nothing follows here.
    Failed(av_interleaved_write_frame(m_format, m_packet));
}

void Mp4ClipMuxer::Encode(AVCodecContext* encoder, AVStream* stream, const AVFrame* frame) {
    if (Failed(avcodec_send_frame(encoder, frame))) {
        return;
    }
    for (;;) {
        const int received = avcodec_receive_packet(encoder, m_packet);
        // EAGAIN (the encoder wants more input) and EOF (fully drained) are normal ends of the
        // loop. They are tested before Failed so that they are not recorded as errors.
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF || Failed(received)) {
            return;
        }
        // Writing the header may change a stream's time base, so the stream's current one is read
        // here.
        av_packet_rescale_ts(m_packet, encoder->time_base, stream->time_base);
        m_packet->stream_index = stream->index;
        if (Failed(av_interleaved_write_frame(m_format, m_packet))) {
            return;
        }
    }
}

std::error_code Mp4ClipMuxer::Finish() {
    // Reached when Open failed or on a second call; the error kept earlier is returned again.
    if (!m_headerWritten) {
        Release();
        return m_error;
    }
    if (!m_error && m_sound != nullptr && !m_pending.empty()) {
        // The last sound frame may be shorter than frame_size, but only the last, so this waits
        // until no more PCM can come. 952 stereo values make 476 samples.
        EncodeSound(static_cast<int>(m_pending.size()) / m_channels);
    }
    if (!m_error) {
        // Encoders hold frames back, so each one is drained before the trailer, which indexes the
        // packets written so far.
        Encode(m_video, m_videoStream, nullptr);
    }
    if (!m_error && m_sound != nullptr) {
        Encode(m_sound, m_soundStream, nullptr);
    }
    if (!m_error) {
        Failed(av_write_trailer(m_format));
    }
    // Cleared before Release, so a later Write call returns early and does not touch freed
    // encoders.
    m_headerWritten = false;
    if (m_format->pb != nullptr) {
        // Flushing returns nothing, so a late write failure such as a full disk shows up only in
        // the error field. Closing nulls pb, which makes the close in Release harmless.
        avio_flush(m_format->pb);
        Failed(m_format->pb->error);
        Failed(avio_closep(&m_format->pb));
    }
    Release();
    return m_error;
}

void Mp4ClipMuxer::Abandon() {
    // Freeing the format context frees the muxer's state without writing the index.
    m_headerWritten = false;
    Release();
}

bool Mp4ClipMuxer::Failed(int averror) {
    return KeepFirstFfmpegError(m_error, averror);
}

// Works from any half-built state, since the free calls accept null. It leaves m_error alone, so
// callers can still return it afterwards.
void Mp4ClipMuxer::Release() {
    sws_freeContext(m_convert);
    m_convert = nullptr;
    av_packet_free(&m_packet);
    av_frame_free(&m_picture);
    av_frame_free(&m_soundFrame);
    avcodec_free_context(&m_video);
    avcodec_free_context(&m_sound);
    avcodec_free_context(&m_text);
    if (m_format != nullptr) {
        // The file handle hangs off the format context, so it is closed first.
        avio_closep(&m_format->pb);
        avformat_free_context(m_format);
        m_format = nullptr;
    }
    // The streams belonged to the format context and went with it; only the pointers are reset.
    m_videoStream = m_soundStream = m_textStream = nullptr;
}
