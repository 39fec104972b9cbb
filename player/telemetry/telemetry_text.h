// The texts the telemetry displays show, formatted the same in every locale. No Qt.
#pragma once

#include "asd_format.h"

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

} // namespace telemetry
