/*
 * Turns a capture time into text through gmtime_r, so the machine's time zone has no effect;
 * microseconds are cut to milliseconds, 33333 giving .033.
 */
#include "capture_time.h"

#include <cstdio>
#include <ctime>

std::string FormatCaptureTime(std::int32_t seconds, std::int32_t microseconds) {
    const std::time_t t = seconds;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  static_cast<int>(microseconds / 1000));
    return text;
}
