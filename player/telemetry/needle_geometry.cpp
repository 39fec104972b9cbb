/*
 * Works out a needle as three points: a tip at the needle's length from the centre, and two base
 * points on opposite sides of the centre, at right angles to the tip. Angles run counter-clockwise
 * from the right, and sines are subtracted because screen rows grow downwards. Coordinates are cut
 * toward zero, not rounded.
 */
#include "needle_geometry.h"

#include <cmath>

namespace telemetry {
namespace {

constexpr double K = 0.017453292519943295; // degrees to radians

int Trunc(double v) {
    return static_cast<int>(v);
}

} // namespace

NeedlePoints CompassNeedle(int heading) {
    const double h = heading;
    const double cx = kCompassCentre.x;
    const double cy = kCompassCentre.y;
    const double len = kCompassNeedleLength;
    const double half = kNeedleHalfWidth;
    NeedlePoints p;
    // sin(h + 90) equals sin(90 - h), so both coordinates use the angle 90 - h: heading 0 points
    // up and heading 90 points right.
    p.tip = {Trunc(std::cos((90 - h) * K) * len + cx), Trunc(cy - std::sin((h + 90) * K) * len)};
    p.base1 = {Trunc(std::cos((180 - h) * K) * half + cx),
               Trunc(cy - std::sin((180 - h) * K) * half)};
    p.base2 = {Trunc(std::cos(-h * K) * half + cx), Trunc(cy - std::sin(-h * K) * half)};
    return p;
}

NeedlePoints SpeedNeedle(int speed) {
    // One degree per unit of speed; the angle falls as speed rises, which turns the needle
    // clockwise.
    const double a = kSpeedZeroAngle - speed;
    const double cx = kSpeedCentre.x;
    const double cy = kSpeedCentre.y;
    const double len = kSpeedNeedleLength;
    const double half = kNeedleHalfWidth;
    NeedlePoints p;
    p.tip = {Trunc(std::cos(a * K) * len + cx), Trunc(cy - std::sin(a * K) * len)};
    p.base1 = {Trunc(std::cos((a + 90) * K) * half + cx),
               Trunc(cy - std::sin((a + 90) * K) * half)};
    p.base2 = {Trunc(std::cos((a - 90) * K) * half + cx),
               Trunc(cy - std::sin((a - 90) * K) * half)};
    return p;
}

} // namespace telemetry
