// Reads an ASD recording chunk by chunk, forwards or backwards.
// The only place where the file's bytes become the record types of asd_format.h.
// Used by one thread at a time (the playback thread, or a command-line tool).
#pragma once

#include "asd_format.h"

#include <cstdint>
#include <cstdio>
#include <memory>

namespace asd {

class AsdReader {
public:
    enum class OpenStatus { Opened, CannotOpen, ShortHeader };

    // What became of a video chunk's JPEG data after a valid header.
    enum class JpegStatus {
        Read,      // JpegData()/JpegSize() hold it (fewer bytes when the file was cut short)
        Oversized, // longer than kMaxJpegSize but inside the file: skipped by its length
        BadLength, // longer than kMaxJpegSize and past the end: the header is not trusted
    };

    AsdReader();
    ~AsdReader();
    AsdReader(const AsdReader&) = delete;
    AsdReader& operator=(const AsdReader&) = delete;

    // How a file will be read: every byte (buffered by the C library), or mostly skipped
    // (SkipJpeg, SkipSound): then each read past the buffer reads one page at the current
    // position with pread, and a move costs no system call.
    enum class Access { Whole, Skipping };

    // Opens the file and reads the 28-byte header. A short file is closed again.
    OpenStatus Open(const char* path, Access access = Access::Whole);
    void Close();
    bool IsOpen() const { return m_file != nullptr; }

    const AsdHeader& Header() const { return m_header; }
    bool HasSupportedFormat() const {
        return m_header.magic == kAsdMagic && IsSupportedVersion(m_header.version);
    }
    std::uint64_t FileSize() const { return m_fileSize; }
    // Whether a read since Open stopped inside a chunk (its tag or body): the file was
    // cut, as by a power loss while recording.
    bool EndedInsideChunk() const { return m_endedInsideChunk; }
    // Whether a walk that reached the end of the file after `frames` video chunks ended
    // early: inside a chunk, or before the frame count of the header.
    bool EndsEarly(std::int64_t frames) const {
        return m_endedInsideChunk || frames < std::int64_t{m_header.frameCount};
    }

    // Reads the version-8 info block that follows the header.
    void ReadVehicleInfo(VehicleInfoBlock& info);

    // Reads the 2-byte tag at the current position; false at the end of the file.
    bool ReadTag(std::uint16_t& tag);
    // Where the tag read last starts.
    std::int64_t TagOffset() const { return m_tagOffset; }

    // Chunk bodies, read from just after their tag. Bytes missing at the end of
    // the file read as zero: the walk does not check body lengths, the next tag
    // read fails instead. Each records the chunk's back-pointer as the last one.
    void ReadVideoHeader(VideoFrameHeader& header);
    JpegStatus ReadJpeg(const VideoFrameHeader& header);
    // As ReadJpeg, but moves past the JPEG without reading it: JpegSize() is how many of
    // its bytes the file holds, JpegData() is not filled.
    JpegStatus SkipJpeg(const VideoFrameHeader& header);
    void ReadGSensor(GSensorSample& sample);
    void ReadGps(GpsRecord& record);
    void ReadSound(SoundBlockHeader& header); // the block goes to Sound()
    // As ReadSound, but moves past the block without reading it.
    void SkipSound(SoundBlockHeader& header);

    const std::uint8_t* JpegData() const { return m_jpeg.get(); }
    std::uint32_t JpegSize() const { return m_jpegSize; }
    SoundBlock& Sound() { return *m_sound; }

    // Walking. The last back-pointer is the one the last accepted chunk body held.
    std::uint32_t LastBackPointer() const { return m_lastBackPointer; }
    bool MoveTo(std::int64_t offset);
    bool MoveToLastBackPointer() { return MoveTo(m_lastBackPointer); }
    // Backward resynchronisation: moves to the scan position, then lowers it by one.
    bool ScanBackward();
    void SetScanToLastBackPointer() { m_scanPosition = m_lastBackPointer; }
    void ResetScanPosition() { m_scanPosition = 0; }
    // Moves to offset 28, where a seek restarts in every version.
    bool Restart();
    // Where the next read starts.
    std::int64_t Position() const { return m_position; }

private:
    // Reads up to n bytes and returns how many it got.
    std::size_t Read(void* out, std::size_t n);
    // Read for Access::Skipping: from the page buffer, refilled at the position.
    std::size_t ReadPaged(std::uint8_t* out, std::size_t n);
    // Reads up to n bytes, zero-filling what the file does not hold.
    void ReadBody(std::uint8_t* out, std::size_t n);
    void TakeBackPointer(std::uint32_t value) { m_lastBackPointer = value; }
    // Moves n bytes on, or to the end of a file that holds fewer (a cut chunk). Returns
    // how many bytes the file held.
    std::uint32_t SkipBody(std::uint32_t n);

    std::FILE* m_file = nullptr;
    std::uint64_t m_fileSize = 0;
    AsdHeader m_header;
    std::uint32_t m_lastBackPointer = 0;
    bool m_endedInsideChunk = false;
    std::int64_t m_scanPosition = 0;
    std::int64_t m_tagOffset = 0;
    // The file position, counted here: asking the C library costs a system call per tag.
    std::int64_t m_position = 0;
    std::unique_ptr<std::uint8_t[]> m_jpeg;
    std::uint32_t m_jpegSize = 0;
    std::unique_ptr<SoundBlock> m_sound;
    std::unique_ptr<char[]> m_ioBuffer;
    // Access::Skipping: m_ioBuffer holds m_pageFill bytes of the file from m_pageStart.
    bool m_skipping = false;
    std::int64_t m_pageStart = 0;
    std::size_t m_pageFill = 0;
};

} // namespace asd
