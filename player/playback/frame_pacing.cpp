/*
 * Derives a frame's wait in two steps: the distance between two capture times, then its scaling by
 * speed.
 */
#include "frame_pacing.h"

namespace {

constexpr std::int64_t kLongestPacedInterval = 5000;

} // namespace

std::optional<std::int64_t> CaptureInterval(CaptureTime last, CaptureTime now, bool backward) {
    // Backwards, the frame shown last is the later one; swapping keeps the interval positive.
    const CaptureTime from = backward ? now : last;
    const CaptureTime to = backward ? last : now;
    // From 10 s 900000 to 11 s 100000 this is 1000 - 800 = 200 ms.
    const std::int64_t interval = (std::int64_t{to.seconds} - from.seconds) * 1000 +
                                  (std::int64_t{to.microseconds} - from.microseconds) / 1000;
    if (interval > kLongestPacedInterval || interval < 0) {
        return std::nullopt;
    }
    return interval;
}

std::uint32_t FrameDelay(std::int64_t interval, int speedFactor) {
    // An interval of 100 gives 80; factor -3 makes it 640, factor 3 makes it 5.
    std::int64_t delay = interval * 4 / 5;
    switch (speedFactor) {
    case -3:
        delay *= 8;
        break;
    case -2:
        delay *= 4;
        break;
    case -1:
        delay *= 2;
        break;
    case 1:
        delay /= 2;
        break;
    case 2:
        delay /= 4;
        break;
    case 3:
        delay /= 16;
        break;
    default:
        break;
    }
    return static_cast<std::uint32_t>(delay);
}
