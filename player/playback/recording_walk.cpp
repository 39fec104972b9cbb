/*
 * Walks a recording once and hands its chunks to a visitor with positions and capture times added.
 * WalkRecording refuses what it cannot read, reports the header through OnStart, then lets
 * WalkForward drive a TypedVisitor. That adapter keeps the running frame count and latest capture
 * time, which stamp the records between frames. Its counts and the reason the walk ended make up
 * the result.
 */
#include "recording_walk.h"

#include "asd_walk.h"
#include "sound_block.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

namespace asd {

namespace {

// Values with a zero byte above which the engine takes a sound block as sound.
constexpr int kAudibleZeroValues = 2000;

class TypedVisitor : public ChunkVisitor {
public:
    // The version is copied from the header here, so the reader must already be open when this is
    // constructed.
    TypedVisitor(RecordingVisitor& visitor, const AsdReader& reader)
        : m_visitor(visitor), m_reader(reader), m_fileVersion(reader.Header().version) {}

    void OnVideo(const VideoFrameHeader& header, const std::uint8_t* jpeg,
                 std::uint32_t size) override {
        // Fewer bytes than the header's jpegLength mean the file was cut inside the frame.
        Frame(header, jpeg, size, size == header.jpegLength);
    }
    void OnOversizedVideo(const VideoFrameHeader& header) override {
        // Skipped by its length, which lies inside the file: the engine counts it.
        Frame(header, nullptr, 0, true);
    }
    void OnBadVideo(const VideoFrameHeader&) override { m_visitor.OnRejected(RejectedChunk::Video); }
    void OnSound(const SoundBlockHeader&, const SoundBlock& block) override {
        // Exactly 2000 such values still count as noise; 2001 are audible. The block is delivered
        // either way, with the verdict attached.
        const bool audible =
            CountZeroByteValues(block.data(), block.size()) > kAudibleZeroValues;
        m_visitor.OnSound(WalkSound{Stamp(), block, m_fileVersion, audible});
    }
    void OnGps(const GpsRecord& record) override { m_visitor.OnGps(record, Stamp()); }
    void OnGSensor(const GSensorSample& sample) override {
        m_visitor.OnGSensor(sample, Stamp());
    }
    void OnDroppedGSensor(const GSensorSample&) override { m_visitor.OnRejected(RejectedChunk::GSensor); }
    void OnUnknownTag(std::uint16_t) override { m_visitor.OnRejected(RejectedChunk::Tag); }
    bool Stop() const override { return m_visitor.Finished(); }
    bool ReadsMedia() const override { return m_visitor.ReadsMedia(); }

    int Frames() const { return m_position; }
    int WholeFrames() const { return m_wholeFrames; }

private:
    // Position and capture time change before the visitor is called, so records that follow carry
    // this frame's stamp. A cut frame still takes a position: three frames with the last one cut
    // give 3 frames and 2 whole ones.
    void Frame(const VideoFrameHeader& header, const std::uint8_t* jpeg, std::uint32_t size,
               bool whole) {
        ++m_position;
        if (whole) {
            ++m_wholeFrames;
        }
        m_capture = CaptureMicrosOf(header);
        m_visitor.OnFrame(WalkFrame{header, *m_capture, m_position, m_reader.TagOffset(), jpeg, size,
                                    whole});
    }
    WalkStamp Stamp() const { return WalkStamp{m_capture, m_position}; }

    RecordingVisitor& m_visitor;
    const AsdReader& m_reader;
    int m_fileVersion;
    int m_position = 0;
    int m_wholeFrames = 0;
    std::optional<CaptureMicros> m_capture;
};

} // namespace

std::optional<WalkResult> WalkRecording(const std::string& path, RecordingVisitor& visitor,
                                        std::string& error) {
    // A folder opens for reading on Linux and would read as an empty file.
    std::error_code kindError;
    // The error_code overload does not throw; a missing path yields false here and is reported by
    // Open below.
    if (std::filesystem::is_directory(path, kindError)) {
        error = "a folder, not a recording";
        return std::nullopt;
    }
    AsdReader reader;
    const auto access =
        visitor.ReadsMedia() ? AsdReader::Access::Whole : AsdReader::Access::Skipping;
    switch (reader.Open(path.c_str(), access)) {
    case AsdReader::OpenStatus::CannotOpen:
        // Relies on errno as the failed Open left it, so put no call in between that may change
        // it.
        error = "cannot open: " + std::generic_category().message(errno);
        return std::nullopt;
    case AsdReader::OpenStatus::ShortHeader:
        error = "shorter than the 28-byte header";
        return std::nullopt;
    case AsdReader::OpenStatus::Opened:
        break;
    }
    if (!reader.HasSupportedFormat()) {
        error = "not an ASD recording of version 5 to 8 (magic " +
                std::to_string(reader.Header().magic) + ", version " +
                std::to_string(reader.Header().version) + ")";
        return std::nullopt;
    }
    WalkResult result;
    result.header = reader.Header();
    result.fileSize = reader.FileSize();
    // Must come before the walk, because in version 8 this block precedes the first chunk.
    if (result.header.version == 8) {
        reader.ReadVehicleInfo(result.info);
    }
    visitor.OnStart(result.header, result.info);
    TypedVisitor typed(visitor, reader);
    const WalkEnd end = WalkForward(reader, typed);
    result.frames = typed.Frames();
    result.wholeFrames = typed.WholeFrames();
    result.gpsEnded = end == WalkEnd::GpsHour;
    result.finished = end == WalkEnd::Stopped;
    // A walk ended by the visitor or by a GPS hour says nothing about a cut, so cutAt stays empty
    // then.
    if (end == WalkEnd::EndOfFile && reader.EndsEarly(result.frames)) {
        result.cutAt = reader.FileSize();
    }
    return result;
}

void SoundAsLittleEndian(const WalkSound& sound, SoundBlock& out) {
    out = sound.block;
    // Version 5 stores the high byte first, so each pair is swapped: bytes 12 34 become 34 12.
    // Other versions pass through as copied, and an odd last byte would stay in place.
    if (sound.fileVersion == 5) {
        for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
            std::swap(out[i], out[i + 1]);
        }
    }
}

} // namespace asd
