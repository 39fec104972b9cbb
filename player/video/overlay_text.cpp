/*
 * Builds the date texts shown on a frame, chooses between them and trims the closing character
 * before drawing. Both formatters go through FormatDateTime, so their layouts differ only in what
 * precedes the date and in the last character.
 */
#include "overlay_text.h"

#include <chrono>
#include <cstdio>

namespace {

// "YYYY-MM-DD hh:mm:ss" followed by one closing character.
std::string FormatDateTime(long long year, long long month, long long day, long long hour,
                           long long minute, long long second, char last) {
    // Six numbers of at most 20 characters, five separators, the last character and the terminator
    // need 127 bytes, so the text is not cut.
    char buffer[160];
    const int n =
        std::snprintf(buffer, sizeof buffer, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld%c", year,
                      month, day, hour, minute, second, last);
    return std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
}

} // namespace

std::string FormatOverlayText(std::string_view vehicleNumber, std::int32_t seconds) {
    using namespace std::chrono;
    const sys_seconds time{std::chrono::seconds{seconds}};
    // floor rounds toward the past, so times before 1970 work too: -1 gives 1969-12-31 23:59:59,
    // where truncation would leave a negative clock time.
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    std::string text(vehicleNumber);
    text += "  ";
    text += FormatDateTime(static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                           static_cast<unsigned>(date.day()), clock.hours().count(),
                           clock.minutes().count(), clock.seconds().count(), ' ');
    return text;
}

std::string FormatGpsDateText(int yearSince2000, int month, int day, int hour, int minute,
                              int second) {
    // Fields are printed as the record holds them, even when out of range.
    return FormatDateTime(static_cast<long long>(yearSince2000) + 2000, month, day, hour, minute,
                          second, '\n');
}

// Returns a reference to one of the arguments, so the caller must keep both strings alive while
// using it.
const std::string& SelectOverlayText(const std::string& overlayText, int fileVersion,
                                     const std::string& dateText) {
    return fileVersion == 5 ? dateText : overlayText;
}

std::string_view TextToDraw(std::string_view text) {
    // The result views the caller's bytes. Empty text is returned as it is, since size() - 1 would
    // wrap around.
    return text.empty() ? text : text.substr(0, text.size() - 1);
}
