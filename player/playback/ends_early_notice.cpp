/*
 * Builds the notice from whole tenths of a second: 83990 ms becomes 839 tenths and reads 01:23.9,
 * while a negative time reads 00:00.0.
 */
#include "ends_early_notice.h"

#include <algorithm>
#include <cstdio>

std::string EndsEarlyNotice(std::int64_t milliseconds) {
    const std::int64_t tenths = std::max<std::int64_t>(milliseconds, 0) / 100;
    char time[32];
    std::snprintf(time, sizeof time, "%02lld:%02lld.%lld", static_cast<long long>(tenths / 600),
                  static_cast<long long>(tenths / 10 % 60), static_cast<long long>(tenths % 10));
    return std::string("Recording ends early at ") + time + ": the rest of the file is damaged";
}
