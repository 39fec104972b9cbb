/*
 * Reads an AVI file in two independent ways. ReadRawStreams searches the bytes for stream headers
 * and picks out the fields with U32, so a test sees the values as written and not as a demuxer
 * understands them. ReadAvi lets FFmpeg demux and decode the same file into packets and BGR
 * pictures, which Psnr can compare with a source picture. RunCommand runs an outside program and
 * collects its complaints.
 */
#include "avi_readback.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t o) {
    // Little-endian: 40 1F 00 00 gives 0x1F40 = 8000. The top byte is made unsigned before the
    // shift, since a value of 0x80 or more would not fit a signed int. at() throws when the offset
    // runs past the end.
    return b.at(o) | b.at(o + 1) << 8 | b.at(o + 2) << 16 | std::uint32_t{b.at(o + 3)} << 24;
}

std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t o) {
    return static_cast<std::uint16_t>(b.at(o) | b.at(o + 1) << 8);
}

std::vector<RawStream> ReadRawStreams(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Only the first 16 KiB are searched, so a header further in is not found.
    std::vector<std::uint8_t> head(16384);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    // Cut to what was really read. A file that cannot be opened leaves nothing, and the result is
    // an empty list.
    head.resize(static_cast<std::size_t>(in.gcount()));
    std::vector<RawStream> streams;
    // Steps byte by byte instead of following chunk sizes. The bound leaves room for the 8-byte
    // chunk head and a 56-byte body, so the field reads below stay inside the buffer; written as a
    // sum, it cannot wrap for a short file.
    for (std::size_t at = 0; at + 8 + 56 <= head.size(); ++at) {
        if (std::memcmp(&head[at], "strh", 4) != 0) {
            continue;
        }
        // Start of the body, after the four-letter name and the size. The fields are at fixed
        // offsets; those at 12, 16 and 28 are skipped.
        const std::size_t d = at + 8;
        RawStream s;
        s.type.assign(reinterpret_cast<const char*>(&head[d]), 4);
        s.handler.assign(reinterpret_cast<const char*>(&head[d + 4]), 4);
        s.flags = U32(head, d + 8);
        s.scale = U32(head, d + 20);
        s.rate = U32(head, d + 24);
        s.length = U32(head, d + 32);
        s.suggestedBuffer = U32(head, d + 36);
        s.quality = U32(head, d + 40);
        s.sampleSize = U32(head, d + 44);
        // A format chunk that runs past what was read is left empty, so the test fails
        // on its fields instead of reading past the buffer.
        const std::size_t f = d + U32(head, at + 4);
        // The order matters: once f + 8 is known to fit, the subtraction cannot wrap below zero.
        if (f + 8 <= head.size() && std::memcmp(&head[f], "strf", 4) == 0 &&
            U32(head, f + 4) <= head.size() - (f + 8)) {
            const std::size_t size = U32(head, f + 4);
            s.format.assign(head.begin() + static_cast<long>(f + 8),
                            head.begin() + static_cast<long>(f + 8 + size));
        }
        streams.push_back(s);
    }
    return streams;
}

ReadBack ReadAvi(const std::string& path) {
    ReadBack result;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) {
        ADD_FAILURE() << "cannot open " << path;
        return result;
    }
    // Reads ahead in the file to fill in stream parameters that the headers leave open.
    avformat_find_stream_info(format, nullptr);
    AVCodecContext* decoder = nullptr;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVCodecParameters* par = format->streams[i]->codecpar;
        if (par->codec_type == AVMEDIA_TYPE_VIDEO) {
            result.kinds.push_back("video");
            const AVCodec* codec = avcodec_find_decoder(par->codec_id);
            decoder = avcodec_alloc_context3(codec);
            avcodec_parameters_to_context(decoder, par);
            avcodec_open2(decoder, codec, nullptr);
        } else {
            result.kinds.push_back(par->codec_type == AVMEDIA_TYPE_AUDIO ? "audio" : "other");
            result.audioRate = par->sample_rate;
            result.audioChannels = par->ch_layout.nb_channels;
        }
    }
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    SwsContext* convert = nullptr;
    // One packet may yield no picture or several, so this takes frames until the decoder has no
    // more to give.
    const auto drain = [&] {
        while (avcodec_receive_frame(decoder, frame) == 0) {
            // Rows are packed without padding, width * 3 bytes each, to match the stride given to
            // sws_scale.
            std::vector<std::uint8_t> bgr(static_cast<std::size_t>(frame->width) * frame->height *
                                          3);
            // The converter is made at the first picture and reused while size and format stay the
            // same.
            convert = sws_getCachedContext(convert, frame->width, frame->height,
                                           static_cast<AVPixelFormat>(frame->format), frame->width,
                                           frame->height, AV_PIX_FMT_BGR24, SWS_POINT, nullptr,
                                           nullptr, nullptr);
            std::uint8_t* planes[1] = {bgr.data()};
            const int strides[1] = {frame->width * 3};
            sws_scale(convert, frame->data, frame->linesize, 0, frame->height, planes, strides);
            result.pictures.push_back(std::move(bgr));
        }
    };
    while (av_read_frame(format, packet) == 0) {
        if (packet->size > 0) {
            const AVStream* st = format->streams[packet->stream_index];
            // Brings timestamps into units the tests can count in: with a time base of 1/25, video
            // pts 5 becomes 20 hundredths; audio becomes a sample number.
            const AVRational unit = st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO
                                        ? AVRational{1, 100}
                                        : AVRational{1, st->codecpar->sample_rate};
            result.packets.push_back({packet->stream_index,
                                      av_rescale_q(packet->pts, st->time_base, unit),
                                      (packet->flags & AV_PKT_FLAG_KEY) != 0,
                                      {packet->data, packet->data + packet->size}});
            if (st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && decoder != nullptr &&
                avcodec_send_packet(decoder, packet) == 0) {
                drain();
            }
        }
        // The bytes were copied into the result above, so the packet can be released before the
        // next read.
        av_packet_unref(packet);
    }
    // A null packet tells the decoder that the input is over, so it gives out the pictures it
    // still holds back.
    if (decoder != nullptr && avcodec_send_packet(decoder, nullptr) == 0) {
        drain();
    }
    sws_freeContext(convert);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avformat_close_input(&format);
    return result;
}

double Psnr(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const double d = double(a[i]) - double(b[i]);
        sum += d * d;
    }
    const double mse = sum / static_cast<double>(a.size());
    // Equal pictures have no error and would divide by zero, so they get a fixed 99. A mean
    // squared error of 1 gives about 48.1 dB.
    return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

int RunCommand(const std::string& command, std::string& errors) {
    // The order of the redirections matters: standard error goes to the pipe first, then standard
    // output is dropped. The other way round both would be lost.
    const std::string withErrors = command + " 2>&1 >/dev/null";
    std::FILE* pipe = popen(withErrors.c_str(), "r");
    if (pipe == nullptr) {
        return -1;
    }
    char buffer[512];
    errors.clear();
    std::size_t n = 0;
    // Reads to the end before pclose, so the command does not block on a full pipe.
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        errors.append(buffer, n);
    }
    const int status = pclose(pipe);
    // A command ended by a signal has no exit status and gives -1, the same as a pipe that could
    // not be opened.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
