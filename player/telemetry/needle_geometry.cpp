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
    const double cx = COMPASS_CENTRE.x;
    const double cy = COMPASS_CENTRE.y;
    const double len = COMPASS_NEEDLE_LENGTH;
    const double half = NEEDLE_HALF_WIDTH;
    NeedlePoints p;
    p.tip = {Trunc(std::cos((90 - h) * K) * len + cx), Trunc(cy - std::sin((h + 90) * K) * len)};
    p.base1 = {Trunc(std::cos((180 - h) * K) * half + cx),
               Trunc(cy - std::sin((180 - h) * K) * half)};
    p.base2 = {Trunc(std::cos(-h * K) * half + cx), Trunc(cy - std::sin(-h * K) * half)};
    return p;
}

NeedlePoints SpeedNeedle(int speed) {
    const double a = SPEED_ZERO_ANGLE - speed;
    const double cx = SPEED_CENTRE.x;
    const double cy = SPEED_CENTRE.y;
    const double len = SPEED_NEEDLE_LENGTH;
    const double half = NEEDLE_HALF_WIDTH;
    NeedlePoints p;
    p.tip = {Trunc(std::cos(a * K) * len + cx), Trunc(cy - std::sin(a * K) * len)};
    p.base1 = {Trunc(std::cos((a + 90) * K) * half + cx),
               Trunc(cy - std::sin((a + 90) * K) * half)};
    p.base2 = {Trunc(std::cos((a - 90) * K) * half + cx),
               Trunc(cy - std::sin((a - 90) * K) * half)};
    return p;
}

} // namespace telemetry
