/*
 * Walks a recording chunk by chunk, decoding each into a record or stepping over its body. After
 * Open, the caller reads a tag and then calls the matching read or skip method, which must consume
 * the whole body so that the next ReadTag starts on a tag. Position is tracked in m_position for
 * both access modes: one reads through stdio, the skipping one through ReadPaged. Data that runs
 * out inside a chunk sets m_endedInsideChunk instead of failing the call.
 */
#include "asd_reader.h"

#include "byte_order.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace asd {

namespace {
constexpr std::size_t kIoBufferSize = 64 * 1024;
// A page: a skip past a frame then reads one page where it lands, not a whole buffer.
constexpr std::size_t kPageSize = 4 * 1024;
} // namespace

AsdReader::AsdReader()
    : m_jpeg(new std::uint8_t[kMaxJpegSize]), m_sound(new SoundBlock()),
      m_ioBuffer(new char[kIoBufferSize]) {}

AsdReader::~AsdReader() {
    // The file must be closed before the members go, because stdio uses m_ioBuffer as its buffer.
    Close();
}

AsdReader::OpenStatus AsdReader::Open(const char* path, Access access) {
    // One reader can open several files in turn, so all state of the previous one is reset before
    // anything can fail.
    Close();
    m_header = {};
    m_lastBackPointer = 0;
    m_endedInsideChunk = false;
    m_scanPosition = 0;
    m_jpegSize = 0;
    m_position = 0;
    m_skipping = access == Access::Skipping;
    m_pageStart = 0;
    m_pageFill = 0;
    m_file = std::fopen(path, "rb");
    if (m_file == nullptr) {
        return OpenStatus::CannotOpen;
    }
    // setvbuf has to come before the first read on the stream.
    std::setvbuf(m_file, m_ioBuffer.get(), _IOFBF, kIoBufferSize);
    struct stat st {};
    m_fileSize = fstat(fileno(m_file), &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;

    std::uint8_t raw[kAsdHeaderSize];
    if (Read(raw, sizeof raw) != sizeof raw) {
        Close();
        return OpenStatus::ShortHeader;
    }
    m_header.magic = raw[0];
    m_header.version = raw[1];
    m_header.frameCount = LoadU32(raw + 8);
    return OpenStatus::Opened;
}

void AsdReader::Close() {
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
}

std::size_t AsdReader::Read(void* out, std::size_t n) {
    const std::size_t got =
        m_skipping ? ReadPaged(static_cast<std::uint8_t*>(out), n) : std::fread(out, 1, n, m_file);
    m_position += static_cast<std::int64_t>(got);
    return got;
}

// Serves reads from one buffered page that starts at the position asked for, not at a multiple of
// the page size. With 4096 bytes buffered from offset 0, reading 24 bytes at 4090 takes 6 from the
// buffer, then loads a page at 4096 for the other 18. The page shares m_ioBuffer with stdio, so no
// stdio read may be mixed in while skipping.
std::size_t AsdReader::ReadPaged(std::uint8_t* out, std::size_t n) {
    std::size_t got = 0;
    while (got < n) {
        const std::int64_t at = m_position + static_cast<std::int64_t>(got);
        const std::int64_t inPage = at - m_pageStart;
        if (inPage >= 0 && inPage < static_cast<std::int64_t>(m_pageFill)) {
            const std::size_t take =
                std::min(n - got, m_pageFill - static_cast<std::size_t>(inPage));
            std::memcpy(out + got, m_ioBuffer.get() + inPage, take);
            got += take;
            continue;
        }
        const ssize_t read = pread(fileno(m_file), m_ioBuffer.get(), kPageSize, at);
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read <= 0) {
            break; // the end of the file, or a failed read: the walk ends there
        }
        m_pageStart = at;
        m_pageFill = static_cast<std::size_t>(read);
    }
    return got;
}

// Fills what the file could not supply with zeros, so the decoders work on defined bytes; only the
// flag tells such a record from a complete one.
void AsdReader::ReadBody(std::uint8_t* out, std::size_t n) {
    const std::size_t got = Read(out, n);
    if (got < n) {
        std::memset(out + got, 0, n - got);
        m_endedInsideChunk = true;
    }
}

void AsdReader::ReadVehicleInfo(VehicleInfoBlock& info) {
    std::uint8_t raw[kVehicleInfoSize];
    ReadBody(raw, sizeof raw);
    info.speedUnit = raw[0];
    info.passwordFlag = raw[1];
    LoadText(info.password, sizeof info.password, raw + 4, 10);
    LoadText(info.vehicleNumber, sizeof info.vehicleNumber, raw + 14, 40);
}

bool AsdReader::ReadTag(std::uint16_t& tag) {
    m_tagOffset = Position();
    std::uint8_t raw[2];
    const std::size_t got = Read(raw, 2);
    // No byte at all is a normal end between chunks; a single byte means the tag itself was cut
    // off.
    if (got != 2) {
        m_endedInsideChunk = m_endedInsideChunk || got == 1;
        return false;
    }
    tag = LoadU16(raw);
    return true;
}

void AsdReader::ReadVideoHeader(VideoFrameHeader& header) {
    std::uint8_t raw[kVideoHeaderSize];
    ReadBody(raw, sizeof raw);
    header.backPointer = LoadU32(raw);
    header.width = LoadU16(raw + 4);
    header.height = LoadU16(raw + 6);
    header.channel = raw[8];
    header.jpegLength = LoadU32(raw + 12);
    header.seconds = LoadS32(raw + 16);
    header.microseconds = LoadS32(raw + 20);
}

AsdReader::JpegStatus AsdReader::ReadJpeg(const VideoFrameHeader& header) {
    const std::uint32_t length = header.jpegLength;
    if (length > kMaxJpegSize) {
        // Computed in 64 bits, so a length near 2^32 cannot wrap round to an offset inside the
        // file.
        const std::int64_t end = Position() + static_cast<std::int64_t>(length);
        if (end > static_cast<std::int64_t>(m_fileSize) || !MoveTo(end)) {
            return JpegStatus::BadLength;
        }
        // An oversized image is stepped over, not loaded, so the size is 0 while the walk goes on
        // behind it.
        m_jpegSize = 0;
        TakeBackPointer(header.backPointer);
        return JpegStatus::Oversized;
    }
    // A cut image still counts as Read; m_jpegSize then holds the bytes that were there, fewer
    // than the header's length.
    m_jpegSize = static_cast<std::uint32_t>(Read(m_jpeg.get(), length));
    m_endedInsideChunk = m_endedInsideChunk || m_jpegSize < length;
    TakeBackPointer(header.backPointer);
    return JpegStatus::Read;
}

// Returns how many of the n bytes the file holds. With 100 bytes left and n of 300 it returns 100,
// sets the flag and moves to the end, so the next ReadTag finds nothing.
std::uint32_t AsdReader::SkipBody(std::uint32_t n) {
    const std::int64_t left = static_cast<std::int64_t>(m_fileSize) - Position();
    const auto held = static_cast<std::uint32_t>(std::clamp<std::int64_t>(left, 0, n));
    if (held < n || !MoveTo(Position() + held)) {
        m_endedInsideChunk = true;
        MoveTo(static_cast<std::int64_t>(m_fileSize));
    }
    return held;
}

AsdReader::JpegStatus AsdReader::SkipJpeg(const VideoFrameHeader& header) {
    const std::uint32_t length = header.jpegLength;
    if (length > kMaxJpegSize) {
        // The same decision as ReadJpeg: only an oversized frame inside the file counts.
        return ReadJpeg(header);
    }
    // Gives the size ReadJpeg would report, but m_jpeg keeps its earlier contents.
    m_jpegSize = SkipBody(length);
    TakeBackPointer(header.backPointer);
    return JpegStatus::Read;
}

void AsdReader::ReadGSensor(GSensorSample& sample) {
    std::uint8_t raw[kGsensorSampleSize];
    // All 20 bytes are consumed although 10 are decoded, which leaves the position on the next
    // tag.
    ReadBody(raw, sizeof raw);
    sample.backPointer = LoadU32(raw);
    sample.x = LoadS16(raw + 4);
    sample.z = LoadS16(raw + 6);
    sample.y = LoadS16(raw + 8);
    TakeBackPointer(sample.backPointer);
    // The next ScanBackward starts at this back pointer.
    m_scanPosition = m_lastBackPointer;
}

void AsdReader::ReadGps(GpsRecord& record) {
    std::uint8_t raw[kGpsRecordSize];
    ReadBody(raw, sizeof raw);
    record.backPointer = LoadU32(raw);
    record.latitudeHemisphere = static_cast<char>(raw[5]);
    record.longitudeHemisphere = static_cast<char>(raw[6]);
    record.speed = LoadS32(raw + 12);
    record.heading = LoadS32(raw + 16);
    LoadText(record.latitude, sizeof record.latitude, raw + 28, 15);
    LoadText(record.longitude, sizeof record.longitude, raw + 43, 25);
    record.year = LoadS32(raw + 68);
    record.month = LoadS32(raw + 72);
    record.day = LoadS32(raw + 76);
    record.hour = LoadS32(raw + 80);
    record.minute = LoadS32(raw + 84);
    record.second = LoadS32(raw + 88);
    TakeBackPointer(record.backPointer);
}

void AsdReader::ReadSound(SoundBlockHeader& header) {
    std::uint8_t raw[kSoundHeaderSize];
    ReadBody(raw, sizeof raw);
    header.backPointer = LoadU32(raw);
    // A block cut short ends in zeros, which are silent samples.
    ReadBody(m_sound->data(), m_sound->size());
    TakeBackPointer(header.backPointer);
}

void AsdReader::SkipSound(SoundBlockHeader& header) {
    std::uint8_t raw[kSoundHeaderSize];
    ReadBody(raw, sizeof raw);
    header.backPointer = LoadU32(raw);
    SkipBody(static_cast<std::uint32_t>(kSoundBlockSize));
    TakeBackPointer(header.backPointer);
}

bool AsdReader::MoveTo(std::int64_t offset) {
    if (m_skipping) {
        // Reads go to the position: moving is only setting it.
        const bool inside = offset >= 0 && offset <= static_cast<std::int64_t>(m_fileSize);
        // An offset equal to the file size is allowed; one outside the file puts the position at
        // the end, as in the stdio branch below.
        m_position = inside ? offset : static_cast<std::int64_t>(m_fileSize);
        return inside;
    }
    if (offset < 0 || offset > static_cast<std::int64_t>(m_fileSize)) {
        // Past either end: leave the position at the end so the next tag read fails.
        std::fseek(m_file, 0, SEEK_END);
        m_position = std::ftell(m_file);
        return false;
    }
    if (std::fseek(m_file, static_cast<long>(offset), SEEK_SET) != 0) {
        m_position = std::ftell(m_file);
        return false;
    }
    m_position = offset;
    return true;
}

// Each call tries one byte lower than the last, so 500 is followed by 499. The step is taken
// before the move, so a refused offset is not tried twice.
bool AsdReader::ScanBackward() {
    const std::int64_t target = m_scanPosition;
    m_scanPosition -= 1;
    return MoveTo(target);
}

bool AsdReader::Restart() {
    return MoveTo(kRestartOffset);
}

} // namespace asd
