/*
 * Computes the whole drive once, in the constructor, by walking it in steps of 0.1 s. Speed and
 * heading come from straight lines between knots, accelerations from the change to the next step,
 * and position from adding up the distance moved. At then only looks up the nearest stored point.
 */
#include "sample_drive.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <span>

namespace asdgen {

namespace {
constexpr double kStep = 0.1;
constexpr double kStartLatitude = 47.376900;
constexpr double kStartLongitude = 8.541700;
constexpr double kMetresPerDegree = 111320.0;

struct Knot {
    double t, value;
};

// Speed in km/h over time: pull away, cruise, brake hard at the bump (16 km/h per second,
// about 0.45 g), cruise again.
constexpr Knot kSpeedKnots[] = {{0, 0},    {15, 48},  {70, 55}, {72.5, 15},
                                {110, 40}, {150, 35}, {200, 35}};
// Heading in degrees: straight, then a right turn after two minutes.
constexpr Knot kHeading[] = {{0, 72}, {122, 72}, {136, 162}, {200, 162}};

double Interpolate(std::span<const Knot> knots, double t) {
    for (std::size_t i = 1; i < knots.size(); ++i) {
        if (t <= knots[i].t) {
            const Knot& a = knots[i - 1];
            const Knot& b = knots[i];
            return a.value + (b.value - a.value) * (t - a.t) / (b.t - a.t);
        }
    }
    return knots.back().value;
}
} // namespace

SampleDrive::SampleDrive() {
    const auto steps = static_cast<std::size_t>(kLengthSeconds / kStep) + 1;
    track_.reserve(steps);
    double latitude = kStartLatitude, longitude = kStartLongitude;
    for (std::size_t i = 0; i < steps; ++i) {
        const double t = static_cast<double>(i) * kStep;
        DrivePoint p;
        p.speedKmh = Interpolate(kSpeedKnots, t);
        p.headingDegrees = Interpolate(kHeading, t);
        p.latitude = latitude;
        p.longitude = longitude;
        const double speed = p.speedKmh / 3.6;
        p.forwardAccel = (Interpolate(kSpeedKnots, t + kStep) - p.speedKmh) / 3.6 / kStep;
        const double turnRate = (Interpolate(kHeading, t + kStep) - p.headingDegrees) / kStep;
        // Speed times turn rate in radians: at 122 s, 10.7 m/s and 90 degrees in 14 s give about
        // 1.2 m/s^2.
        p.sideAccel = speed * turnRate * std::numbers::pi / 180.0;
        track_.push_back(p);

        // The point is stored before the move, so the first one is the start itself. A degree of
        // longitude shrinks with the cosine of the latitude, hence the extra divisor below.
        const double heading = p.headingDegrees * std::numbers::pi / 180.0;
        const double metres = speed * kStep;
        latitude += metres * std::cos(heading) / kMetresPerDegree;
        longitude += metres * std::sin(heading) /
                     (kMetresPerDegree * std::cos(latitude * std::numbers::pi / 180.0));
    }
}

const DrivePoint& SampleDrive::At(double t) const {
    // Adding 0.5 rounds to the nearest step. The clamp comes before the cast because converting a
    // negative double to an unsigned type is undefined.
    const auto i =
        static_cast<std::size_t>(std::clamp(t / kStep + 0.5, 0.0, kLengthSeconds / kStep));
    return track_[std::min(i, track_.size() - 1)];
}

} // namespace asdgen
