/*
 * Overwrites the current terminal line with a 30-cell bar and its label.
 */
#include "progress_bar.h"

#include <algorithm>
#include <iostream>

namespace {

constexpr int kBarWidth = 30;

} // namespace

void DrawProgressBar(double fraction, const std::string& label) {
    // Rounds down, so 0.99 fills 29 cells and a full bar needs 1.
    const int filled = static_cast<int>(std::clamp(fraction, 0.0, 1.0) * kBarWidth);
    std::cerr << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
              << std::string(static_cast<std::size_t>(kBarWidth - filled), '.') << "] " << label
              << std::flush;
}
