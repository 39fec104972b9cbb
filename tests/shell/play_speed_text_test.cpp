/*
 * Checks the label of each speed step from -3 to 3, and that factors outside that range read 1x.
 */
#include "play_speed_text.h"

#include <gtest/gtest.h>

#include <climits>

TEST(PlaySpeedText, EveryFactorAndOutOfRange) {
    const std::pair<int, const char*> cases[] = {
        {-3, "1/8x"}, {-2, "1/4x"}, {-1, "1/2x"}, {0, "1x"},  {1, "2x"},
        {2, "4x"},    {3, "16x"},   {4, "1x"},    {-4, "1x"}, {INT_MIN, "1x"},
    };
    for (const auto& [factor, text] : cases) {
        EXPECT_EQ(PlaySpeedText(factor), text) << factor;
    }
}
