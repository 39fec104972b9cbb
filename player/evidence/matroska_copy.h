// One camera's frames copied into a Matroska file as MJPEG packets, with the
// recording's sound as PCM packets: packets hold the file's bytes unchanged; nothing
// is decoded or encoded. Single-threaded.
#pragma once

#include <cstdint>
#include <string>

struct AVFormatContext;
struct AVPacket;
struct AVStream;

namespace evidence {

struct MatroskaLayout {
    int width = 0;
    int height = 0;
    // Capture time of the file's first frame (microseconds since 1970, UTC): the
    // file's creation time and the zero of every timestamp.
    std::int64_t origin = 0;
    bool bigEndianSound = false; // version-5 recordings hold big-endian sound
};

class MatroskaCopy {
public:
    MatroskaCopy() = default;
    ~MatroskaCopy();
    MatroskaCopy(const MatroskaCopy&) = delete;
    MatroskaCopy& operator=(const MatroskaCopy&) = delete;

    // Creates the file and writes its header. False, with Error() set, when it fails.
    bool Open(const std::string& path, const MatroskaLayout& layout);
    // One JPEG at its capture time. A time before the previous frame's (a clock set
    // back) takes the previous frame's time, so the file's timestamps never go back.
    bool AddFrame(const std::uint8_t* jpeg, std::uint32_t size, std::int64_t capture);
    // One block of 16-bit stereo sound; blocks follow each other without gaps from
    // the first, which starts at `capture`.
    bool AddSound(const std::uint8_t* block, std::uint32_t size, std::int64_t capture);
    // Writes the trailer and closes the file; the first error, or "" when all was written.
    std::string Finish();

    const std::string& Error() const { return m_error; }
    int Frames() const { return m_frames; }

private:
    bool Write(int streamIndex, const std::uint8_t* data, std::uint32_t size, std::int64_t pts,
               std::int64_t duration);
    bool Failed(int averror);

    AVFormatContext* m_format = nullptr;
    AVPacket* m_packet = nullptr;
    AVStream* m_video = nullptr;
    AVStream* m_sound = nullptr;
    bool m_headerWritten = false;
    std::int64_t m_origin = 0;
    std::int64_t m_lastVideo = 0;
    std::int64_t m_nextSample = -1;
    int m_frames = 0;
    std::string m_error;
};

} // namespace evidence
