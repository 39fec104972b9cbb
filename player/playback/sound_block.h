// Sound block helpers shared by the engine and the tools that report on it.
#pragma once

#include <cstddef>
#include <cstdint>

// The number of 16-bit values of the block of which at least one byte is zero.
// The recorder stores 8-bit sound in 16-bit values with one byte zero, so real
// sound blocks hold many such values and noise holds few.
inline int CountZeroByteValues(const std::uint8_t* block, std::size_t size) {
    int count = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        if (block[i] == 0 || block[i + 1] == 0) {
            ++count;
        }
    }
    return count;
}
