// Little-endian field reads for checking generated files.
#pragma once

#include <cstdint>
#include <vector>

// Assembles integers byte by byte, so results do not depend on the machine's byte order; at()
// throws on a read past the end, which fails the test.
inline std::uint16_t U16At(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b.at(at) | b.at(at + 1) << 8);
}

inline std::uint32_t U32At(const std::vector<std::uint8_t>& b, std::size_t at) {
    // Widened before the shift, as a promoted int could overflow into its sign bit.
    return U16At(b, at) | static_cast<std::uint32_t>(U16At(b, at + 2)) << 16;
}

inline std::int16_t S16At(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::int16_t>(U16At(b, at));
}

inline std::int32_t S32At(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::int32_t>(U32At(b, at));
}
