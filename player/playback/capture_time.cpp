/*
 * Converts capture times to UTC text in two steps: the time is brought to whole seconds plus a
 * non-negative fraction where it comes as one count of microseconds, then gmtime_r supplies the
 * calendar fields. The time zone of the machine has no influence.
 */
#include "capture_time.h"

#include <cstdio>
#include <ctime>

namespace {

std::tm UtcOf(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return tm;
}

// Whole seconds and the microseconds after them, also for times before 1970.
void Split(std::int64_t micros, std::int64_t& seconds, int& fraction) {
    // Division truncates towards zero, so -250000 first gives 0 seconds and a rest of -250000. The
    // correction makes that -1 second and 750000, which prints as 23:59:59.750 on the last day of
    // 1969.
    seconds = micros / 1000000;
    std::int64_t rest = micros % 1000000;
    if (rest < 0) {
        rest += 1000000;
        --seconds;
    }
    fraction = static_cast<int>(rest);
}

std::string CalendarText(std::int64_t seconds, int millis) {
    const std::tm tm = UtcOf(seconds);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
    return text;
}

} // namespace

std::string FormatCaptureTime(std::int32_t seconds, std::int32_t microseconds) {
    return CalendarText(seconds, static_cast<int>(microseconds / 1000));
}

std::string FormatCaptureMicros(std::int64_t micros) {
    std::int64_t seconds = 0;
    int fraction = 0;
    Split(micros, seconds, fraction);
    // Cut, not rounded: a fraction of 999999 prints as .999.
    return CalendarText(seconds, fraction / 1000);
}

std::string IsoCaptureTime(std::int64_t micros) {
    std::int64_t seconds = 0;
    int fraction = 0;
    Split(micros, seconds, fraction);
    const std::tm tm = UtcOf(seconds);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%06dZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, fraction);
    return text;
}
