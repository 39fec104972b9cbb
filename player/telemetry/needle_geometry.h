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

inline constexpr int COMPASS_WIDTH = 160;
inline constexpr int COMPASS_HEIGHT = 204;
inline constexpr Point COMPASS_CENTRE = {80, 80};
inline constexpr int COMPASS_NEEDLE_LENGTH = 50;

inline constexpr int SPEED_WIDTH = 206;
inline constexpr int SPEED_HEIGHT = 206;
inline constexpr Point SPEED_CENTRE = {103, 103};
inline constexpr int SPEED_NEEDLE_LENGTH = 63;
inline constexpr int SPEED_MAX = 270;
// Dial angle of speed 0, counter-clockwise from the positive x axis; one degree per unit.
inline constexpr int SPEED_ZERO_ANGLE = 220;

inline constexpr int NEEDLE_HALF_WIDTH = 3;

// Heading in degrees, 0 up, growing clockwise; any value, no range check.
NeedlePoints CompassNeedle(int heading);

// Speed in the recording's unit, already limited by ClampSpeed.
NeedlePoints SpeedNeedle(int speed);

// Speeds above 270 show as 270; there is no lower limit.
inline int ClampSpeed(int speed) {
    return speed > SPEED_MAX ? SPEED_MAX : speed;
}

} // namespace telemetry
