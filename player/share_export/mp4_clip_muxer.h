// One MP4 file written with FFmpeg: H.264 video (libx264, High profile, yuv420p, CRF),
// AAC sound (FFmpeg's own encoder, from 16-bit PCM) and a mov_text subtitle track, the
// index at the front (+faststart). Single-threaded; ClipEncoder runs it on its worker.
//
// The first failure that loses data (a write, an encoder) is kept: everything after
// it is refused, and Finish reports it.
#pragma once

#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwsContext;

struct Mp4ClipFormat {
    int width = 0;
    int height = 0;
    int crf = 23;
    std::string preset;
    int frameRate = 15;    // the nominal rate, a hint to the rate control
    int soundRate = 0;     // samples per second; 0 for no sound track
    int soundChannels = 2; // interleaved in the PCM handed over
};

class Mp4ClipMuxer {
public:
    Mp4ClipMuxer() = default;
    ~Mp4ClipMuxer();
    Mp4ClipMuxer(const Mp4ClipMuxer&) = delete;
    Mp4ClipMuxer& operator=(const Mp4ClipMuxer&) = delete;

    // Creates (or truncates) the file, sets up the encoders and writes the header.
    // Empty on success.
    std::error_code Open(const std::string& path, const Mp4ClipFormat& format);

    // Encodes a top-down BGR picture (rows packed) shown from `micros` after the clip's
    // start; times must increase.
    void WritePicture(const std::uint8_t* bgr, std::int64_t micros);
    // Appends interleaved 16-bit PCM to the sound track (it runs on without gaps:
    // silence is the caller's).
    void WriteSound(const std::int16_t* values, std::size_t count);
    // A subtitle cue shown from `micros` for `durationMicros`; UTF-8.
    void WriteCue(const std::string& text, std::int64_t micros, std::int64_t durationMicros);

    // Drains the encoders, writes the index (moving it before the media) and closes the
    // file. Safe to call twice. Returns Error() afterwards.
    std::error_code Finish();
    // Closes the file without finishing it (the caller removes it).
    void Abandon();

    std::error_code Error() const { return m_error; }
    std::int64_t PicturesWritten() const { return m_pictures; }

private:
    bool OpenVideo(const Mp4ClipFormat& format);
    bool OpenSound(const Mp4ClipFormat& format);
    bool OpenSubtitles();
    void EncodeSound(int samples);
    // Sends `frame` (null to drain) to `encoder` and writes what comes out to `stream`.
    void Encode(AVCodecContext* encoder, AVStream* stream, const AVFrame* frame);
    bool Failed(int averror);
    void Release();

    AVFormatContext* m_format = nullptr;
    AVCodecContext* m_video = nullptr;
    AVCodecContext* m_sound = nullptr;
    AVCodecContext* m_text = nullptr;
    AVStream* m_videoStream = nullptr;
    AVStream* m_soundStream = nullptr;
    AVStream* m_textStream = nullptr;
    AVFrame* m_picture = nullptr;
    AVFrame* m_soundFrame = nullptr;
    AVPacket* m_packet = nullptr;
    SwsContext* m_convert = nullptr;
    bool m_headerWritten = false;
    std::int64_t m_lastPts = -1;
    std::int64_t m_pictures = 0;
    int m_channels = 0;
    std::vector<float> m_pending; // interleaved samples not yet in a sound frame
    std::int64_t m_soundPts = 0;  // samples encoded
    std::error_code m_error;
};
