// Builds an ASD recording in memory, chunk by chunk, the way the recorder writes it:
// header, the version-8 vehicle info block, then tagged chunks whose back-pointers
// chain each chunk to the one before it. Fault hooks write what a damaged or foreign
// file holds (foreign bytes, bad headers, cut-off ends, wrong back-pointers).
// All fields are written little-endian, byte by byte.
#pragma once

#include "asd_format.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace asdgen {

// The version-8 block after the header. Texts longer than their field are cut to it:
// the password to 10 bytes (not terminated when all 10 are used), the vehicle number
// to 40 bytes (39 keep a terminating NUL; 40 make it unterminated, a fault).
struct VehicleInfo {
    std::uint8_t speedUnit = 0; // 0 "Km/h", 1 "MPH", 2 "Knot"; anything else names no unit
    std::uint8_t passwordFlag = 0;
    std::string password;
    std::string vehicleNumber;
};

struct AsdHeaderFields {
    std::uint8_t magic = asd::kAsdMagic;
    std::uint8_t version = 8;
    // The header's frame count; without a value it follows the number of video chunks.
    std::optional<std::uint32_t> frameCount;
    // Written after the header when the version is 8, and only then.
    VehicleInfo vehicle;
};

// Every field of a video chunk's header, for well-formed and damaged frames alike.
struct VideoFields {
    std::uint8_t channel = 1; // 0 rear, 1 front
    std::int32_t seconds = 0;
    std::int32_t microseconds = 0;
    std::uint16_t width = 640;
    std::uint16_t height = 480;
    // The JPEG length written in the header; without a value, the size of the data.
    std::optional<std::uint32_t> jpegLength;
};

// A GPS record. Texts are written into their fields (15 and 25 bytes) and cut there;
// a text that fills its whole field is left without a terminating NUL.
struct GpsFix {
    char latitudeHemisphere = 'N';
    char longitudeHemisphere = 'E';
    std::int32_t speed = 0;
    std::int32_t heading = 0;
    std::string latitude;
    std::string longitude;
    std::int32_t year = 26; // minus 2000
    std::int32_t month = 1;
    std::int32_t day = 1;
    std::int32_t hour = 0; // 24 and above end the file for a reader
    std::int32_t minute = 0;
    std::int32_t second = 0;
};

// Sets the fix's date (year minus 2000) and time from a UTC calendar time.
void SetFixTime(GpsFix& fix, const std::tm& utc);

class AsdBuilder {
public:
    explicit AsdBuilder(const AsdHeaderFields& header = {});

    // Chunk appenders. Each writes the tag and body at the end of the file, sets the
    // body's back-pointer to the previous chunk's tag offset (0 for the first chunk)
    // and returns the offset of its own tag.
    std::uint32_t Video(std::uint8_t channel, std::int32_t seconds, std::int32_t microseconds,
                        std::span<const std::uint8_t> jpeg, std::uint16_t width = 640,
                        std::uint16_t height = 480);
    std::uint32_t Video(const VideoFields& fields, std::span<const std::uint8_t> data);
    std::uint32_t Sound(const asd::SoundBlock& block);
    std::uint32_t Gps(const GpsFix& fix);
    // Values in the order of the file: X, Z, Y. Any int16 is written, past +-4000 too.
    std::uint32_t GSensor(std::int16_t x, std::int16_t z, std::int16_t y);

    // Fault hooks.
    // Appends bytes outside the chunk chain (unknown tags, garbage): the next chunk's
    // back-pointer still names the last chunk appended before them.
    void Raw(std::span<const std::uint8_t> bytes);
    void RawTag(std::uint16_t tag); // two bytes, low first
    // Rewrites the back-pointer of the chunk whose tag is at chunkOffset.
    void SetBackPointer(std::uint32_t chunkOffset, std::uint32_t value);
    // Cuts the file to size bytes (a cut-off last chunk, a file shorter than its header).
    void Truncate(std::size_t size);

    std::size_t Size() const { return bytes_.size(); }
    std::uint32_t VideoChunks() const { return videoChunks_; }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    // Writes the file whole (through a temporary file and a rename); false on failure.
    bool Write(const std::string& path) const;

private:
    std::uint32_t BeginChunk(std::uint16_t tag);
    void PutU8(std::uint8_t v);
    void PutU16(std::uint16_t v);
    void PutU32(std::uint32_t v);
    void PutText(const std::string& text, std::size_t field);
    void PutZeros(std::size_t n);
    void UpdateFrameCount();

    std::vector<std::uint8_t> bytes_;
    std::optional<std::uint32_t> fixedFrameCount_;
    std::uint32_t lastChunk_ = 0;
    std::uint32_t videoChunks_ = 0;
};

} // namespace asdgen
