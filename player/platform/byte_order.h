// Little-endian field decoding from a byte buffer, for every file format the player reads
// (recordings, the recordings index, AVI headers); never a struct cast. The caller has
// checked that the bytes are there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

inline std::uint16_t LoadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t LoadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::int16_t LoadS16(const std::uint8_t* p) {
    return static_cast<std::int16_t>(LoadU16(p));
}
inline std::int32_t LoadS32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(LoadU32(p));
}

// Copies a fixed-size text field into dst (dstSize > n), ending it at its first NUL.
inline void LoadText(char* dst, std::size_t dstSize, const std::uint8_t* src, std::size_t n) {
    std::memset(dst, 0, dstSize);
    std::memcpy(dst, src, n < dstSize ? n : dstSize - 1);
}
