/*
 * Checks the fields of a GPS record before turning them into text or seconds, and returns nothing
 * when a check fails. Both coordinates go through one routine that differs only in letters and
 * limit. The seconds rely on the text function as their range check.
 */
#include "gps_point.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>

namespace asd {

namespace {

// "ddd.ddd" with at most three whole digits and a value up to `limit`, signed by the
// hemisphere letter.
std::optional<std::string> SignedDegrees(const char* text, char hemisphere, char positive,
                                         char negative, int limit) {
    if (hemisphere != positive && hemisphere != negative) {
        return std::nullopt;
    }
    const std::string value = text;
    const std::size_t point = value.find('.');
    // Without a point, find returns npos and substr takes the whole text, so "37" counts as whole
    // degrees.
    const std::string whole = value.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : value.substr(point + 1);
    const auto allDigits = [](const std::string& digits) {
        return std::all_of(digits.begin(), digits.end(),
                           [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    };
    // A sign, a blank or a bare trailing point as in "37." is refused. At most three digits reach
    // std::stoi, so it cannot throw.
    if (whole.empty() || whole.size() > 3 || !allDigits(whole) || !allDigits(fraction) ||
        (point != std::string::npos && fraction.empty())) {
        return std::nullopt;
    }
    const int degrees = std::stoi(whole);
    // The limit itself passes only with a zero fraction: 90.000 is accepted, 90.001 is not.
    const bool beyond = degrees > limit ||
                        (degrees == limit && fraction.find_first_not_of('0') != std::string::npos);
    if (beyond) {
        return std::nullopt;
    }
    // The digits are kept as written, so no precision is lost through a floating-point conversion.
    return hemisphere == negative ? "-" + value : value;
}

} // namespace

std::optional<std::string> DecimalLatitude(const GpsRecord& record) {
    return SignedDegrees(record.latitude, record.latitudeHemisphere, 'N', 'S', 90);
}

std::optional<std::string> DecimalLongitude(const GpsRecord& record) {
    return SignedDegrees(record.longitude, record.longitudeHemisphere, 'E', 'W', 180);
}

std::optional<std::string> GpsUtcText(const GpsRecord& r) {
    const long long year = 2000LL + r.year;
    // Second 60 is let through for leap seconds.
    if (year < 0 || year > 9999 || r.month < 1 || r.month > 12 || r.day < 1 || r.day > 31 ||
        r.hour < 0 || r.hour > 23 || r.minute < 0 || r.minute > 59 || r.second < 0 ||
        r.second > 60) {
        return std::nullopt;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:%02d:%02dZ", year, r.month, r.day,
                  r.hour, r.minute, r.second);
    return text;
}

std::optional<std::int64_t> GpsUtcSeconds(const GpsRecord& record) {
    if (!GpsUtcText(record)) {
        return std::nullopt;
    }
    std::tm tm{};
    // tm_year counts from 1900, so a record year of 26 becomes 126, meaning 2026. The check above
    // bounds the year, which keeps this sum from overflowing.
    tm.tm_year = 100 + record.year;
    tm.tm_mon = record.month - 1;
    tm.tm_mday = record.day;
    tm.tm_hour = record.hour;
    tm.tm_min = record.minute;
    tm.tm_sec = record.second;
    // timegm reads the fields as UTC, where mktime would apply the local zone. It carries a second
    // of 60 into the next minute.
    return static_cast<std::int64_t>(timegm(&tm));
}

} // namespace asd
