// Sound blocks as the recorder writes them: 4096 16-bit values, two interleaved
// channels at 8000 samples per second (256 ms), with 8-bit resolution, so the low
// byte of every value is 0. The player plays a block only when more than 2000 of its
// values hold a zero byte.
#pragma once

#include "asd_format.h"

#include <cstdint>

namespace asdgen {

enum class SoundByteOrder { LowFirst, HighFirst }; // HighFirst is the version-5 order

// Block number `index` of a tone sequence: a short melody of clearly audible tones,
// continuous from one block to the next.
asd::SoundBlock ToneBlock(std::uint32_t index, SoundByteOrder order = SoundByteOrder::LowFirst);

// A block of which no value holds a zero byte, so a player never plays it.
asd::SoundBlock NoZeroByteBlock();

} // namespace asdgen
