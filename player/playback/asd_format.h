// Record types of the ASD recording file, as the player hands them around.
// Bytes become these types only in asd_reader.cpp; every text field here is
// NUL-terminated whatever the file held.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace asd {

inline constexpr std::uint8_t kAsdMagic = 17;
inline constexpr std::uint16_t TAG_GSENSOR = 0xFF00;
inline constexpr std::uint16_t TAG_VIDEO = 0xFF01;
inline constexpr std::uint16_t TAG_GPS = 0xFF02;
inline constexpr std::uint16_t TAG_SOUND = 0xFF03;

inline constexpr std::size_t kAsdHeaderSize = 28;
inline constexpr std::size_t kVehicleInfoSize = 54;
inline constexpr std::size_t kVideoHeaderSize = 24;
inline constexpr std::size_t kGsensorSampleSize = 20;
inline constexpr std::size_t kGpsRecordSize = 92;
inline constexpr std::size_t kSoundHeaderSize = 16;
inline constexpr std::size_t kSoundBlockSize = 8192;
inline constexpr std::size_t kSoundValues = kSoundBlockSize / 2;
// Sound: 16-bit stereo at the recorder's 7766 samples per second.
inline constexpr int kSoundSampleRate = 7766;
inline constexpr int kSoundChannels = 2;
// Largest JPEG image a reader holds for one video frame.
inline constexpr std::size_t kMaxJpegSize = 102400;
// Where the chunk stream starts, and where a restart reads from in every version.
inline constexpr std::uint32_t kRestartOffset = 28;
inline constexpr std::uint32_t kV8StreamOffset = 82;
// G-sensor values outside this range are dropped.
inline constexpr int kGsensorLimit = 4000;

inline constexpr const char* SPEED_UNITS[3] = {"Km/h", "MPH", "Knot"};

// The unit text of an info block's unit byte; "" for an index that names no unit.
inline const char* SpeedUnitText(std::uint8_t index) {
    return index < 3 ? SPEED_UNITS[index] : "";
}

inline bool IsSupportedVersion(std::uint8_t version) {
    return version >= 5 && version <= 8;
}

struct AsdHeader {
    std::uint8_t magic = 0;
    std::uint8_t version = 0;
    std::uint32_t frameCount = 0;
};

struct VehicleInfoBlock {
    std::uint8_t speedUnit = 0;
    std::uint8_t passwordFlag = 0;
    char password[11] = {};      // 10 bytes of the file and a terminating NUL
    char vehicleNumber[40] = {}; // NUL-terminated within the file's 40 bytes
};

struct VideoFrameHeader {
    std::uint32_t backPointer = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint8_t channel = 0;
    std::uint32_t jpegLength = 0;
    std::int32_t seconds = 0;
    std::int32_t microseconds = 0;

    // A header is trusted when its width is 640 or its height 480, and its channel exists.
    bool IsValid() const { return (width == 640 || height == 480) && channel <= 1; }
};

struct GSensorSample {
    std::uint32_t backPointer = 0;
    std::int16_t x = 0; // offset 4
    std::int16_t z = 0; // offset 6
    std::int16_t y = 0; // offset 8

    bool InRange() const {
        auto ok = [](int v) { return v >= -kGsensorLimit && v <= kGsensorLimit; };
        return ok(x) && ok(y) && ok(z);
    }
};

struct GpsRecord {
    std::uint32_t backPointer = 0;
    char latitudeHemisphere = 0;
    char longitudeHemisphere = 0;
    std::int32_t speed = 0;
    std::int32_t heading = 0;
    char latitude[16] = {};  // the file's 15 bytes, NUL-terminated
    char longitude[26] = {}; // the file's 25 bytes, NUL-terminated
    std::int32_t year = 0;   // minus 2000
    std::int32_t month = 0;
    std::int32_t day = 0;
    std::int32_t hour = 0;
    std::int32_t minute = 0;
    std::int32_t second = 0;

    // An hour outside 0..23 ends the reading of the file.
    bool EndsFile() const { return hour < 0 || hour > 23; }
};

struct SoundBlockHeader {
    std::uint32_t backPointer = 0;
};

// 4096 signed 16-bit values, two interleaved channels at 8000 samples per second,
// kept as the file's bytes: the engine counts and, in version 5, swaps them in place.
using SoundBlock = std::array<std::uint8_t, kSoundBlockSize>;

} // namespace asd
