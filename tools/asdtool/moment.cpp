/*
 * Turns a moment typed by the user into capture microseconds. The calendar form is tried first and
 * needs no file; plain seconds are added to the capture time of the first frame, which a walk of
 * the recording finds. The validator runs the same two parsers, so what it lets through fails
 * later only over the recording itself.
 */
#include "moment.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

class FirstFrame : public asd::RecordingVisitor {
public:
    void OnFrame(const asd::WalkFrame& frame) override { capture = frame.capture; }
    bool Finished() const override { return capture.has_value(); }
    std::optional<asd::CaptureMicros> capture;
};

std::optional<asd::CaptureMicros> CalendarMicros(const std::string& text) {
    std::tm tm{};
    int millis = 0;
    char tail = 0;
    // Six fields mean no fraction, seven include milliseconds, and an eighth means text follows
    // them, which is refused.
    const int fields =
        std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d.%3d%c", &tm.tm_year, &tm.tm_mon,
                    &tm.tm_mday, &tm.tm_hour, &tm.tm_min, &tm.tm_sec, &millis, &tail);
    if ((fields != 6 && fields != 7) || tm.tm_mon < 1 || tm.tm_mon > 12 || tm.tm_mday < 1 ||
        tm.tm_mday > 31 || tm.tm_hour > 23 || tm.tm_min > 59 || tm.tm_sec > 60 || millis < 0) {
        return std::nullopt;
    }
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    // timegm applies no time zone, so the clock's digits stay as written.
    return static_cast<asd::CaptureMicros>(timegm(&tm)) * 1000000 + millis * 1000;
}

std::optional<double> Seconds(const std::string& text) {
    double seconds = 0;
    const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The whole text must be a number, so "12.5s" is refused; the limit keeps the later product
    // with 1e6 within 1e12.
    if (failed != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds) ||
        std::fabs(seconds) > 1e6) {
        return std::nullopt;
    }
    return seconds;
}

} // namespace

CLI::Validator MomentText() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            return CalendarMicros(text) || Seconds(text)
                       ? ""
                       : "\"" + text + "\" is neither seconds nor a time \"YYYY-MM-DD HH:MM:SS\"";
        },
        "T");
}

std::optional<asd::CaptureMicros> ParseMoment(const std::string& text, const std::string& recording,
                                              std::string& error) {
    if (auto calendar = CalendarMicros(text)) {
        return calendar;
    }
    const auto seconds = Seconds(text);
    if (!seconds) {
        error = "\"" + text + "\" is neither seconds nor a time \"YYYY-MM-DD HH:MM:SS\"";
        return std::nullopt;
    }
    FirstFrame first;
    if (!asd::WalkRecording(recording, first, error)) {
        error = recording + ": " + error;
        return std::nullopt;
    }
    if (!first.capture) {
        error = recording + ": no video frame";
        return std::nullopt;
    }
    // 12.5 adds 12500000 to the first frame's capture time; negative seconds give a moment before
    // it.
    return *first.capture + static_cast<asd::CaptureMicros>(std::llround(*seconds * 1e6));
}
