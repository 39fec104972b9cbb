// The texts the telemetry displays show, formatted the same in every locale. No Qt.
#pragma once

#include "asd_format.h"

#include <array>
#include <string>

namespace telemetry {

// "X : 0.500" for axis 'X' and a raw value of 512 (1/1024 g), three decimals, dot separator.
std::string AxisLabel(char axis, int raw);

// "%d %s" of speed and unit: "60 MPH", or "60 " without a unit.
std::string SpeedText(int speed, const std::string& unit);

// The two lines under the compass: latitude text and hemisphere letter, then longitude
// text and its letter, each letter one space after its number. A zero letter is left out.
struct PositionLines {
    std::string latitude;
    std::string longitude;
};
PositionLines PositionText(const asd::GpsRecord& record);

// One line of what the displays show, stored with a snapshot's pictures:
// "GPS 37.5665 N 126.9780 E, 60 Km/h, heading 90; G-sensor X : 0.500, Y : -0.010, Z : 1.000"
// from the position lines, the speed text, the heading and the three axis labels.
std::string SnapshotTelemetryLine(const PositionLines& position, const std::string& speedText,
                                  int heading, const std::array<std::string, 3>& axisLabels);

} // namespace telemetry
