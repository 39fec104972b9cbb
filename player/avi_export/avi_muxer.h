// One AVI file written with FFmpeg: an MPEG-4 video stream encoded by libxvid and
// a 16-bit stereo PCM sound stream. Single-threaded; CAviWriter runs it on its
// worker thread.
//
// The first failure that loses data (a write, the encoder, the index) is kept: later
// frames and sound are refused, and Finish reports it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <system_error>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwsContext;

class AviMuxer {
public:
    AviMuxer();
    ~AviMuxer();
    AviMuxer(const AviMuxer&) = delete;
    AviMuxer& operator=(const AviMuxer&) = delete;

    // Creates (or truncates) the file. False when it cannot be written.
    bool Open(const std::string& path);
    // 0 streams created and the header written; 1 the video stream cannot be
    // created; 2 the MPEG-4 encoder is missing or refuses the options.
    int CreateStreams(int width, int height, int rate);

    // Encodes one top-down BGR frame of width x height at `position` (units of
    // 1/rate s). A position at or before the previous frame's goes to the next free
    // one. Returns the bytes written to the file for it (0 on failure).
    int WriteFrame(const std::uint8_t* bgr, int position);
    // Writes `length` bytes of sound starting at sample `samplePosition`.
    bool WriteSound(const std::uint8_t* block, std::uint32_t length, std::int64_t samplePosition);
    // Drains the encoder, writes the index and closes the file. Safe to call twice.
    // Returns Error() afterwards.
    std::error_code Finish();

    // The first failure since Open; empty while everything was written.
    std::error_code Error() const { return m_error; }
    // The video frames written to the file since Open.
    std::int64_t FramesWritten() const { return m_framesInFile; }

private:
    int WritePackets();
    bool WriteEmptyVideoPacket(std::int64_t position);
    // Keeps `averror` (a negative FFmpeg result) when it is the first failure; true
    // when it is one.
    bool Failed(int averror);
    void Release();

    AVFormatContext* m_format = nullptr;
    AVCodecContext* m_encoder = nullptr;
    AVStream* m_video = nullptr;
    AVStream* m_audio = nullptr;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
    SwsContext* m_convert = nullptr;
    bool m_headerWritten = false;
    std::int64_t m_nextPosition = 0;
    std::int64_t m_framesWritten = 0; // frames handed to the encoder
    std::int64_t m_framesInFile = 0;
    std::error_code m_error;
};

// FFmpeg's error codes (AVERROR), with FFmpeg's text for each: a system error
// reads as the system describes it.
const std::error_category& FfmpegCategory();

// True when `averror` is a failure (negative); the first one is kept in `kept`.
bool KeepFirstFfmpegError(std::error_code& kept, int averror);
