// The needles of the position indicator and the speed gauge: a tip and two base
// points either side of the centre. Coordinates are control pixels, truncated
// toward zero from double precision. No Qt.
#pragma once

namespace telemetry {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct NeedlePoints {
    Point tip;
    Point base1;
    Point base2;
};

inline constexpr int kCompassWidth = 160;
inline constexpr int kCompassHeight = 204;
inline constexpr Point kCompassCentre = {80, 80};
inline constexpr int kCompassNeedleLength = 50;

inline constexpr int kSpeedWidth = 206;
inline constexpr int kSpeedHeight = 206;
inline constexpr Point kSpeedCentre = {103, 103};
inline constexpr int kSpeedNeedleLength = 63;
inline constexpr int kSpeedMax = 270;
// Dial angle of speed 0, counter-clockwise from the positive x axis; one degree per unit.
inline constexpr int kSpeedZeroAngle = 220;

inline constexpr int kNeedleHalfWidth = 3;

// Heading in degrees, 0 up, growing clockwise; any value, no range check.
NeedlePoints CompassNeedle(int heading);

// Speed in the recording's unit, already limited by ClampSpeed.
NeedlePoints SpeedNeedle(int speed);

// Speeds above 270 show as 270; there is no lower limit.
inline int ClampSpeed(int speed) {
    return speed > kSpeedMax ? kSpeedMax : speed;
}

} // namespace telemetry
