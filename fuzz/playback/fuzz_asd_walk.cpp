// Treats the input as an ASD recording and walks it forwards to the end, then
// backwards through the back-pointers with the 1-byte backward scan, as the engine
// does in backward play, then forwards again skipping the media bytes, as event
// detection does. Every record must come out with its texts terminated, every JPEG
// within the reader's buffer, every position inside the file, and the skipping walk
// must meet the same chunks as the reading one.
#include "asd_walk.h"
#include "memfd_file.h"

#include <cstdlib>
#include <cstring>

namespace {

// A back-pointer chain may loop; the backward walk stops after this many tags.
constexpr int kMaxBackwardSteps = 4096;

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void CheckPosition(const asd::AsdReader& reader) {
    const std::int64_t position = reader.Position();
    Check(position >= 0 && static_cast<std::uint64_t>(position) <= reader.FileSize());
}

void CheckGps(const asd::GpsRecord& record) {
    Check(strnlen(record.latitude, sizeof record.latitude) < sizeof record.latitude);
    Check(strnlen(record.longitude, sizeof record.longitude) < sizeof record.longitude);
}

class CheckingVisitor : public asd::ChunkVisitor {
public:
    CheckingVisitor(const asd::AsdReader& reader, bool readsMedia)
        : m_reader(reader), m_readsMedia(readsMedia) {}

    void OnVideo(const asd::VideoFrameHeader& header, const std::uint8_t* jpeg,
                 std::uint32_t size) override {
        Check(header.IsValid() && (jpeg != nullptr) == m_readsMedia &&
              size <= header.jpegLength && size <= asd::kMaxJpegSize);
        CheckPosition(m_reader);
        ++chunks;
    }
    void OnOversizedVideo(const asd::VideoFrameHeader& header) override {
        Check(header.jpegLength > asd::kMaxJpegSize);
        CheckPosition(m_reader);
        ++chunks;
    }
    void OnGps(const asd::GpsRecord& record) override {
        Check(!record.EndsFile());
        CheckGps(record);
        ++chunks;
    }
    void OnGSensor(const asd::GSensorSample& sample) override {
        Check(sample.InRange());
        ++chunks;
    }
    void OnDroppedGSensor(const asd::GSensorSample& sample) override { Check(!sample.InRange()); }
    bool ReadsMedia() const override { return m_readsMedia; }

    int chunks = 0; // frames, GPS records and G samples met

private:
    const asd::AsdReader& m_reader;
    bool m_readsMedia;
};

// What reading one chunk body at the reader's position did to the walk.
enum class Chunk { Accepted, Skipped, EndOfFile };

Chunk ReadChunk(asd::AsdReader& reader, std::uint16_t tag) {
    switch (tag) {
    case asd::TAG_VIDEO: {
        asd::VideoFrameHeader header;
        reader.ReadVideoHeader(header);
        if (!header.IsValid() || reader.ReadJpeg(header) == asd::AsdReader::JpegStatus::BadLength) {
            return Chunk::Skipped;
        }
        Check(reader.JpegSize() <= asd::kMaxJpegSize);
        return Chunk::Accepted;
    }
    case asd::TAG_SOUND: {
        asd::SoundBlockHeader header;
        reader.ReadSound(header);
        return Chunk::Accepted;
    }
    case asd::TAG_GPS: {
        asd::GpsRecord record;
        reader.ReadGps(record);
        CheckGps(record);
        return record.EndsFile() ? Chunk::EndOfFile : Chunk::Accepted;
    }
    case asd::TAG_GSENSOR: {
        asd::GSensorSample sample;
        reader.ReadGSensor(sample);
        return Chunk::Accepted;
    }
    default:
        reader.ScanBackward();
        return Chunk::Skipped;
    }
}

// From the last chunk read, each accepted chunk moves to its back-pointer; an
// unknown tag moves to the scan position, one byte lower each time.
void WalkBackward(asd::AsdReader& reader) {
    reader.SetScanToLastBackPointer();
    if (reader.LastBackPointer() == 0) {
        return;
    }
    reader.MoveToLastBackPointer();
    std::uint16_t tag = 0;
    for (int step = 0; step < kMaxBackwardSteps && reader.ReadTag(tag); ++step) {
        const Chunk chunk = ReadChunk(reader, tag);
        CheckPosition(reader);
        if (chunk == Chunk::EndOfFile) {
            return;
        }
        if (chunk == Chunk::Accepted) {
            reader.SetScanToLastBackPointer();
            if (reader.LastBackPointer() == 0) {
                return;
            }
            reader.MoveToLastBackPointer();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MemfdFile file;
    static asd::AsdReader reader; // one reader for every input, as the engine keeps one
    file.Fill(data, size);

    if (reader.Open(file.Path().c_str()) != asd::AsdReader::OpenStatus::Opened) {
        Check(size < asd::kAsdHeaderSize);
        return 0;
    }
    Check(reader.FileSize() == size);
    if (reader.Header().version == 8) {
        asd::VehicleInfoBlock info;
        reader.ReadVehicleInfo(info);
        Check(strnlen(info.password, sizeof info.password) < sizeof info.password);
        Check(strnlen(info.vehicleNumber, sizeof info.vehicleNumber) < sizeof info.vehicleNumber);
    }
    CheckingVisitor visitor(reader, true);
    asd::WalkForward(reader, visitor);
    const int chunks = visitor.chunks;
    WalkBackward(reader);

    // A seek restarts at offset 28 in every version.
    reader.Restart();
    asd::WalkForward(reader, visitor);

    static asd::AsdReader skipper;
    Check(skipper.Open(file.Path().c_str(), asd::AsdReader::Access::Skipping) ==
          asd::AsdReader::OpenStatus::Opened);
    if (skipper.Header().version == 8) {
        asd::VehicleInfoBlock info;
        skipper.ReadVehicleInfo(info);
    }
    CheckingVisitor skipping(skipper, false);
    asd::WalkForward(skipper, skipping);
    Check(skipping.chunks == chunks);
    return 0;
}
