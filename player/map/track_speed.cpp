/*
 * Scales a speed by its unit's factor and rounds to the nearest whole number: 60 with "MPH" is
 * 96.56, so 97.
 */
#include "track_speed.h"

#include <cmath>

int SpeedInKmh(int speed, std::string_view unitText) {
    constexpr double kKmPerMile = 1.609344;
    constexpr double kKmPerNauticalMile = 1.852;
    if (unitText == "MPH") {
        return static_cast<int>(std::lround(speed * kKmPerMile));
    }
    if (unitText == "Knot") {
        return static_cast<int>(std::lround(speed * kKmPerNauticalMile));
    }
    return speed;
}
