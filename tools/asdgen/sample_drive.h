// The drive the sample card records: three minutes along a country road, pulling away,
// a hard brake over a bump after 70 s, and a right turn after two minutes.
#pragma once

#include <vector>

namespace asdgen {

struct DrivePoint {
    double speedKmh = 0;
    double headingDegrees = 0; // 0 north, clockwise
    double latitude = 0;       // degrees, north positive
    double longitude = 0;      // degrees, east positive
    double forwardAccel = 0;   // m/s^2, positive when speeding up
    double sideAccel = 0;      // m/s^2, positive towards the right
};

class SampleDrive {
public:
    static constexpr double kLengthSeconds = 200;
    static constexpr double kBumpSeconds = 70;

    SampleDrive();
    // The state t seconds after the start (clamped to the drive).
    const DrivePoint& At(double t) const;

private:
    std::vector<DrivePoint> track_; // one point every kStep seconds
};

} // namespace asdgen
