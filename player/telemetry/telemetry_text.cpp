/*
 * Builds the display strings from raw values and record fields, then joins such strings into one
 * snapshot line. The functions keep no state, and number formatting avoids the locale.
 */
#include "telemetry_text.h"

#include <charconv>
#include <cstring>

namespace telemetry {
namespace {

std::string WithLetter(const char* text, std::size_t capacity, char letter) {
    // The length is bounded by the capacity, so a field filled to its last byte without a
    // terminating zero is not read past its end. The space is added even when the letter is zero.
    std::string line(text, strnlen(text, capacity));
    line += ' ';
    if (letter != '\0') {
        line += letter;
    }
    return line;
}

} // namespace

std::string AxisLabel(char axis, int raw) {
    char number[32];
    const auto result =
        std::to_chars(number, number + sizeof number, raw / 1024.0, std::chars_format::fixed, 3);
    std::string label{axis};
    label += " : ";
    // to_chars writes no terminating zero, so the end comes from result.ptr. Raw -10 gives
    // -0.00977, written as -0.010.
    label.append(number, result.ptr);
    return label;
}

std::string SpeedText(int speed, const std::string& unit) {
    return std::to_string(speed) + " " + unit;
}

PositionLines PositionText(const asd::GpsRecord& record) {
    return {WithLetter(record.latitude, sizeof record.latitude, record.latitudeHemisphere),
            WithLetter(record.longitude, sizeof record.longitude, record.longitudeHemisphere)};
}

std::string SnapshotTelemetryLine(const PositionLines& position, const std::string& speedText,
                                  int heading, const std::array<std::string, 3>& axisLabels) {
    std::string line = "GPS " + position.latitude + " " + position.longitude + ", " + speedText +
                       ", heading " + std::to_string(heading) + "; G-sensor ";
    for (std::size_t axis = 0; axis < axisLabels.size(); ++axis) {
        line += (axis == 0 ? "" : ", ") + axisLabels[axis];
    }
    return line;
}

} // namespace telemetry
