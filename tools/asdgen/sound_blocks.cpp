/*
 * Computes sound blocks from an index alone, with no state kept between calls, so blocks can be
 * made in any order. ToneBlock places the block inside its note and writes the same faded sine to
 * both channels; NoZeroByteBlock fills a block with a pattern that skips 0.
 */
#include "sound_blocks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace asdgen {

namespace {
constexpr int kSampleRate = 8000;
constexpr std::uint32_t kFramesPerBlock = asd::kSoundValues / 2; // stereo pairs
constexpr std::uint32_t kBlocksPerNote = 4;                      // about one second
constexpr double kNotesHz[] = {523.25, 659.25, 783.99, 1046.5};  // C5 E5 G5 C6
constexpr double kAmplitude = 96.0;                              // of 127 (8-bit)
constexpr double kFadeSeconds = 0.02;
} // namespace

asd::SoundBlock ToneBlock(std::uint32_t index, SoundByteOrder order) {
    // Blocks 0 to 3 play the first note and 4 to 7 the second; block 16 starts the melody again.
    const std::uint32_t note = (index / kBlocksPerNote) % std::size(kNotesHz);
    const std::uint32_t noteLength = kBlocksPerNote * kFramesPerBlock;
    const std::uint32_t intoNote = (index % kBlocksPerNote) * kFramesPerBlock;
    asd::SoundBlock block{};
    for (std::uint32_t i = 0; i < kFramesPerBlock; ++i) {
        // Time runs from the start of the note, not of the block, so the sine carries on unbroken
        // across the note's four blocks.
        const double t = static_cast<double>(intoNote + i) / kSampleRate;
        const double left = static_cast<double>(noteLength - intoNote - i) / kSampleRate;
        // The fade rises and falls over 160 frames, so a note begins and ends near silence and the
        // change of pitch makes no click.
        const double fade = std::min({1.0, t / kFadeSeconds, left / kFadeSeconds});
        const double wave = std::sin(2.0 * std::numbers::pi * kNotesHz[note] * t);
        const auto sample = static_cast<std::int8_t>(std::lround(kAmplitude * fade * wave));
        // 8-bit resolution: the sample is the high byte, the low byte stays 0.
        const auto high = static_cast<std::uint8_t>(sample);
        for (std::uint32_t channel = 0; channel < 2; ++channel) {
            // Byte offset of an interleaved value: frame 1, channel 1 is value 3, at byte 6.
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
        // The remainder is 0 to 254, so the bytes run from 1 to 255.
        block[i] = static_cast<std::uint8_t>(1 + i % 255);
    }
    return block;
}

} // namespace asdgen
