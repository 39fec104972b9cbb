// The values the export writes into every AVI file's stream headers.
#pragma once

#include "asd_format.h"

#include <cstdint>

namespace avi {

// Video: MPEG-4 frames under the handler code "xvid", a key frame every 30 frames.
inline constexpr char kVideoHandler[] = "xvid";
inline constexpr int kKeyFrameInterval = 30;
inline constexpr int kQuality = 9000; // of 10,000

// Sound: 16-bit stereo PCM at the recorder's 7766 samples per second; one sample
// (both channels) is 4 bytes, so positions count 4-byte units.
inline constexpr int kSampleRate = asd::kSoundSampleRate;
inline constexpr int kChannels = asd::kSoundChannels;
inline constexpr int kBitsPerSample = 16;
inline constexpr int kBlockAlign = kChannels * kBitsPerSample / 8;
inline constexpr int kBytesPerSecond = kSampleRate * kBlockAlign; // 31,064
inline constexpr std::uint32_t kAudioScale = 4;
inline constexpr std::uint32_t kAudioRate = kBytesPerSecond;
inline constexpr std::uint32_t kAudioSampleSize = 4;

} // namespace avi
