/*
 * Turns capture times into UTC text, either from separate seconds and microseconds or from one
 * signed count of microseconds. A single count is first split so that its fraction is not
 * negative; both kinds then go through the same calendar conversion.
 */
#include "capture_stamp.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>

namespace {

constexpr std::int32_t kMaxMicroseconds = 999999;

// The date and time of day of `seconds` since 1970, UTC, also before 1970.
struct Calendar {
    // The clock fields are long long to match the %lld formats, whatever integer type the chrono
    // library counts in.
    int year;
    unsigned month, day;
    long long hours, minutes, seconds;
};

Calendar CalendarOf(std::int64_t seconds) {
    using namespace std::chrono;
    const sys_seconds time{std::chrono::seconds{seconds}};
    // floor goes to the earlier day for negative times too, so the remainder lies within 0 to 24
    // hours: -1 second is 1969-12-31 23:59:59.
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    return {static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
            static_cast<unsigned>(date.day()), static_cast<long long>(clock.hours().count()),
            static_cast<long long>(clock.minutes().count()),
            static_cast<long long>(clock.seconds().count())};
}

// The date, then hours, minutes and seconds joined by `separator`, then milliseconds.
std::string FormatCapture(std::int64_t seconds, std::int32_t microseconds, char separator) {
    const Calendar c = CalendarOf(seconds);
    // Clamped first so that the fraction has three digits and never carries into the seconds:
    // 1000000 gives .999. The division truncates, so 133999 gives .133.
    const int milliseconds = std::clamp(microseconds, 0, kMaxMicroseconds) / 1000;
    char stamp[64];
    const int n = std::snprintf(stamp, sizeof stamp, "%04d-%02u-%02u %02lld%c%02lld%c%02lld.%03d",
                                c.year, c.month, c.day, c.hours, separator, c.minutes, separator,
                                c.seconds, milliseconds);
    return std::string(stamp, n > 0 ? static_cast<std::size_t>(n) : 0);
}

// Whole seconds and the microseconds after them (0..999999), also before 1970.
std::pair<std::int64_t, std::int32_t> Split(std::int64_t micros) {
    std::int64_t seconds = micros / 1000000;
    std::int64_t rest = micros % 1000000;
    // Division truncates toward zero, so a time before 1970 leaves a negative rest. For -1500000
    // it gives -1 and -500000, corrected here to -2 and 500000.
    if (rest < 0) {
        rest += 1000000;
        --seconds;
    }
    return {seconds, static_cast<std::int32_t>(rest)};
}

} // namespace

std::string CaptureStamp(std::int32_t seconds, std::int32_t microseconds) {
    // Hyphens in the time because Windows file names cannot contain colons.
    return FormatCapture(seconds, microseconds, '-');
}

std::string CaptureTimeText(std::int32_t seconds, std::int32_t microseconds) {
    return FormatCapture(seconds, microseconds, ':');
}

std::string CaptureMicrosText(std::int64_t micros) {
    const auto [seconds, fraction] = Split(micros);
    return FormatCapture(seconds, fraction, ':');
}

std::string IsoCaptureTime(std::int64_t micros) {
    const auto [seconds, fraction] = Split(micros);
    const Calendar c = CalendarOf(seconds);
    char text[64];
    // The fraction needs no clamp: Split keeps it within 0 to 999999, which fits the six digits.
    const int n = std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02lld:%02lld:%02lld.%06dZ",
                                c.year, c.month, c.day, c.hours, c.minutes, c.seconds, fraction);
    return std::string(text, n > 0 ? static_cast<std::size_t>(n) : 0);
}
