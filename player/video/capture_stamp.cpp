#include "capture_stamp.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

std::string CaptureStamp(std::int32_t seconds, std::int32_t microseconds) {
    using namespace std::chrono;
    constexpr std::int32_t kMaxMicroseconds = 999999;
    const sys_seconds time{std::chrono::seconds{seconds}};
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    const int milliseconds = std::clamp(microseconds, 0, kMaxMicroseconds) / 1000;
    char stamp[64];
    const int n = std::snprintf(stamp, sizeof stamp, "%04d-%02u-%02u %02lld-%02lld-%02lld.%03d",
                                static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                                static_cast<unsigned>(date.day()),
                                static_cast<long long>(clock.hours().count()),
                                static_cast<long long>(clock.minutes().count()),
                                static_cast<long long>(clock.seconds().count()), milliseconds);
    return std::string(stamp, n > 0 ? static_cast<std::size_t>(n) : 0);
}
