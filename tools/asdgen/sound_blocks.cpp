#include "sound_blocks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace asdgen {

namespace {
constexpr int SAMPLE_RATE = 8000;
constexpr std::uint32_t FRAMES_PER_BLOCK = asd::SOUND_VALUES / 2; // stereo pairs
constexpr std::uint32_t BLOCKS_PER_NOTE = 4;                      // about one second
constexpr double NOTES_HZ[] = {523.25, 659.25, 783.99, 1046.5};   // C5 E5 G5 C6
constexpr double AMPLITUDE = 96.0;                                // of 127 (8-bit)
constexpr double FADE_SECONDS = 0.02;
} // namespace

asd::SoundBlock ToneBlock(std::uint32_t index, SoundByteOrder order) {
    const std::uint32_t note = (index / BLOCKS_PER_NOTE) % std::size(NOTES_HZ);
    const std::uint32_t noteLength = BLOCKS_PER_NOTE * FRAMES_PER_BLOCK;
    const std::uint32_t intoNote = (index % BLOCKS_PER_NOTE) * FRAMES_PER_BLOCK;
    asd::SoundBlock block{};
    for (std::uint32_t i = 0; i < FRAMES_PER_BLOCK; ++i) {
        const double t = static_cast<double>(intoNote + i) / SAMPLE_RATE;
        const double left = static_cast<double>(noteLength - intoNote - i) / SAMPLE_RATE;
        const double fade = std::min({1.0, t / FADE_SECONDS, left / FADE_SECONDS});
        const double wave = std::sin(2.0 * std::numbers::pi * NOTES_HZ[note] * t);
        const auto sample = static_cast<std::int8_t>(std::lround(AMPLITUDE * fade * wave));
        // 8-bit resolution: the sample is the high byte, the low byte stays 0.
        const auto high = static_cast<std::uint8_t>(sample);
        for (std::uint32_t channel = 0; channel < 2; ++channel) {
            const std::size_t at = (std::size_t{i} * 2 + channel) * 2;
            block[at] = order == SoundByteOrder::LowFirst ? 0 : high;
            block[at + 1] = order == SoundByteOrder::LowFirst ? high : 0;
        }
    }
    return block;
}

asd::SoundBlock NoZeroByteBlock() {
    asd::SoundBlock block{};
    for (std::size_t i = 0; i < block.size(); ++i) {
        block[i] = static_cast<std::uint8_t>(1 + i % 255);
    }
    return block;
}

} // namespace asdgen
