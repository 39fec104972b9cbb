/*
 * Looks the rate up in a table that starts at the slowest factor: -3 is index 0, and 2 is index 5,
 * "4x".
 */
#include "play_speed_text.h"

#include <array>

std::string PlaySpeedText(int speedFactor) {
    constexpr int kSlowest = -3;
    static const std::array<const char*, 7> kRates = {"1/8x", "1/4x", "1/2x", "1x",
                                                      "2x",   "4x",   "16x"};
    const int index = speedFactor - kSlowest;
    if (index < 0 || index >= static_cast<int>(kRates.size())) {
        return "1x";
    }
    return kRates[static_cast<std::size_t>(index)];
}
