/*
 * Builds the bytes of an ASD file in one growing vector, which Write then saves. The constructor
 * lays down the header; Video, Sound, Gps and GSensor append chunks that start with a tag and a
 * back pointer to the chunk before, and return their own offset. lastChunk_ carries that chain,
 * and videoChunks_ the frame count patched back into the header. Raw, RawTag, SetBackPointer and
 * Truncate leave both alone, so they can make files that contradict themselves. Numbers are stored
 * low byte first.
 */
#include "asd_builder.h"

#include "file_output.h"

#include <algorithm>

namespace asdgen {

namespace {
// The magic, the version and six zero bytes come before the count: 1 + 1 + 6 = 8. It has to follow
// a change to what the constructor writes there.
constexpr std::size_t kFrameCountOffset = 8;
constexpr std::size_t kPasswordField = 10;
constexpr std::size_t kVehicleField = 40;
constexpr std::size_t kLatitudeField = 15;
constexpr std::size_t kLongitudeField = 25;
} // namespace

AsdBuilder::AsdBuilder(const AsdHeaderFields& header) : fixedFrameCount_(header.frameCount) {
    // Room for the header and the info block up front: growing the vector from two
    // bytes inside PutZeros makes GCC 12's -Warray-bounds report a copy it cannot bound.
    bytes_.reserve(asd::kAsdHeaderSize + asd::kVehicleInfoSize);
    PutU8(header.magic);
    PutU8(header.version);
    PutZeros(6);
    // Zero holds the place until UpdateFrameCount fills it in; a count given by the caller is left
    // as it is.
    PutU32(header.frameCount.value_or(0));
    PutZeros(16);
    // The header of other versions ends after 28 bytes; version 8 adds 54 more.
    if (header.version == 8) {
        const VehicleInfo& info = header.vehicle;
        PutU8(info.speedUnit);
        PutU8(info.passwordFlag);
        PutZeros(2);
        PutText(info.password, kPasswordField);
        PutText(info.vehicleNumber, kVehicleField);
    }
}

std::uint32_t AsdBuilder::Video(std::uint8_t channel, std::int32_t seconds,
                                std::int32_t microseconds, std::span<const std::uint8_t> jpeg,
                                std::uint16_t width, std::uint16_t height) {
    VideoFields fields;
    fields.channel = channel;
    fields.seconds = seconds;
    fields.microseconds = microseconds;
    fields.width = width;
    fields.height = height;
    return Video(fields, jpeg);
}

std::uint32_t AsdBuilder::Video(const VideoFields& fields, std::span<const std::uint8_t> data) {
    const std::uint32_t offset = BeginChunk(asd::TAG_VIDEO);
    PutU16(fields.width);
    PutU16(fields.height);
    PutU8(fields.channel);
    PutZeros(3);
    // A given jpegLength is written in place of the real size, while the data still follows whole.
    PutU32(fields.jpegLength.value_or(static_cast<std::uint32_t>(data.size())));
    PutU32(static_cast<std::uint32_t>(fields.seconds));
    PutU32(static_cast<std::uint32_t>(fields.microseconds));
    bytes_.insert(bytes_.end(), data.begin(), data.end());
    ++videoChunks_;
    UpdateFrameCount();
    return offset;
}

std::uint32_t AsdBuilder::Sound(const asd::SoundBlock& block) {
    const std::uint32_t offset = BeginChunk(asd::TAG_SOUND);
    // The constant counts the 4 bytes of back pointer that BeginChunk wrote, but not the tag.
    PutZeros(asd::kSoundHeaderSize - 4);
    bytes_.insert(bytes_.end(), block.begin(), block.end());
    return offset;
}

std::uint32_t AsdBuilder::Gps(const GpsFix& fix) {
    const std::uint32_t offset = BeginChunk(asd::TAG_GPS);
    PutU8(0);
    PutU8(static_cast<std::uint8_t>(fix.latitudeHemisphere));
    PutU8(static_cast<std::uint8_t>(fix.longitudeHemisphere));
    PutZeros(5);
    PutU32(static_cast<std::uint32_t>(fix.speed));
    PutU32(static_cast<std::uint32_t>(fix.heading));
    PutZeros(8);
    PutText(fix.latitude, kLatitudeField);
    PutText(fix.longitude, kLongitudeField);
    for (std::int32_t v : {fix.year, fix.month, fix.day, fix.hour, fix.minute, fix.second}) {
        PutU32(static_cast<std::uint32_t>(v));
    }
    return offset;
}

// The second argument is z and the third y, the order they are stored in.
std::uint32_t AsdBuilder::GSensor(std::int16_t x, std::int16_t z, std::int16_t y) {
    const std::uint32_t offset = BeginChunk(asd::TAG_GSENSOR);
    PutU16(static_cast<std::uint16_t>(x));
    PutU16(static_cast<std::uint16_t>(z));
    PutU16(static_cast<std::uint16_t>(y));
    PutZeros(asd::kGsensorSampleSize - 10);
    return offset;
}

void AsdBuilder::Raw(std::span<const std::uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void AsdBuilder::RawTag(std::uint16_t tag) {
    PutU16(tag);
}

void AsdBuilder::SetBackPointer(std::uint32_t chunkOffset, std::uint32_t value) {
    const std::size_t at = std::size_t{chunkOffset} + 2;
    for (std::size_t i = 0; i < 4 && at + i < bytes_.size(); ++i) {
        bytes_[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// Only shortens. lastChunk_ and the frame count keep their values, so the count still includes
// video chunks that were cut off.
void AsdBuilder::Truncate(std::size_t size) {
    bytes_.resize(std::min(size, bytes_.size()));
}

bool AsdBuilder::Write(const std::string& path) const {
    return WriteFileWhole(path, bytes_);
}

// After a chunk at 28, one at 60 stores 28 and becomes the new lastChunk_, so the pointer has to
// be written before the field is updated.
std::uint32_t AsdBuilder::BeginChunk(std::uint16_t tag) {
    const auto offset = static_cast<std::uint32_t>(bytes_.size());
    PutU16(tag);
    PutU32(lastChunk_);
    lastChunk_ = offset;
    return offset;
}

void AsdBuilder::PutU8(std::uint8_t v) {
    bytes_.push_back(v);
}

void AsdBuilder::PutU16(std::uint16_t v) {
    PutU8(static_cast<std::uint8_t>(v));
    PutU8(static_cast<std::uint8_t>(v >> 8));
}

void AsdBuilder::PutU32(std::uint32_t v) {
    PutU16(static_cast<std::uint16_t>(v));
    PutU16(static_cast<std::uint16_t>(v >> 16));
}

// Text longer than the field is cut, and text that fills it has no zero byte after it.
void AsdBuilder::PutText(const std::string& text, std::size_t field) {
    const std::size_t n = std::min(text.size(), field);
    bytes_.insert(bytes_.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n));
    PutZeros(field - n);
}

void AsdBuilder::PutZeros(std::size_t n) {
    bytes_.insert(bytes_.end(), n, 0);
}

void AsdBuilder::UpdateFrameCount() {
    // A header cut below 12 bytes has no room for the count.
    if (fixedFrameCount_ || bytes_.size() < kFrameCountOffset + 4) {
        return;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        bytes_[kFrameCountOffset + i] = static_cast<std::uint8_t>(videoChunks_ >> (8 * i));
    }
}

// tm_year counts from 1900 and the fix from 2000, so 124 gives 24; tm_mon starts at 0, so March is
// 2 + 1 = 3.
void SetFixTime(GpsFix& fix, const std::tm& utc) {
    fix.year = utc.tm_year + 1900 - 2000;
    fix.month = utc.tm_mon + 1;
    fix.day = utc.tm_mday;
    fix.hour = utc.tm_hour;
    fix.minute = utc.tm_min;
    fix.second = utc.tm_sec;
}

} // namespace asdgen
