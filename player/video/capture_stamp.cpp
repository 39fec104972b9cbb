#include "capture_stamp.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

// The date, then hours, minutes and seconds joined by `separator`, then milliseconds.
std::string FormatCapture(std::int32_t seconds, std::int32_t microseconds, char separator) {
    using namespace std::chrono;
    constexpr std::int32_t kMaxMicroseconds = 999999;
    const sys_seconds time{std::chrono::seconds{seconds}};
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    const int milliseconds = std::clamp(microseconds, 0, kMaxMicroseconds) / 1000;
    char stamp[64];
    const int n = std::snprintf(stamp, sizeof stamp, "%04d-%02u-%02u %02lld%c%02lld%c%02lld.%03d",
                                static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                                static_cast<unsigned>(date.day()),
                                static_cast<long long>(clock.hours().count()), separator,
                                static_cast<long long>(clock.minutes().count()), separator,
                                static_cast<long long>(clock.seconds().count()), milliseconds);
    return std::string(stamp, n > 0 ? static_cast<std::size_t>(n) : 0);
}

} // namespace

std::string CaptureStamp(std::int32_t seconds, std::int32_t microseconds) {
    return FormatCapture(seconds, microseconds, '-');
}

std::string CaptureTimeText(std::int32_t seconds, std::int32_t microseconds) {
    return FormatCapture(seconds, microseconds, ':');
}
