// A recording of a steady drive with events at given times: an impact spike, a braking
// ramp, a turn. For the event detection's fixtures and benchmark, and `asdgen drive`.
// The G sensor is mounted as in the sample card (X across the car, positive to the
// right; Y along it, positive when speeding up; Z up), optionally tilted forward.
#pragma once

#include "asd_builder.h"

#include <cstdint>
#include <vector>

namespace asdgen {

enum class InjectedKind { Impact, Braking, Acceleration, Turn };

struct InjectedEvent {
    InjectedKind kind = InjectedKind::Impact;
    double atSeconds = 0; // from the first frame
    // Impact: the spike above gravity on one G sample (the one nearest atSeconds).
    // Braking, Acceleration: the fall or rise of speed over a ramp of kRampSeconds.
    // Turn: the acceleration across
    // the direction of travel during a right turn of kRampSeconds.
    double g = 0;
};

struct EventDrivePlan {
    static constexpr double kRampSeconds = 3;

    double seconds = 60;
    double cruiseKmh = 60;
    std::uint8_t speedUnit = 0; // 0 km/h, 1 mph, 2 knots
    bool gps = true;
    bool sound = false;          // a tone block every 256 ms
    int framesPerSecond = 15;    // per camera; the rear camera runs half a frame later
    double mountTiltDegrees = 0; // the sensor pitched forward: gravity shows on Y too
    // The JPEG bytes of every frame (cycled); empty: a 64-byte stand-in.
    std::vector<std::vector<std::uint8_t>> frames;
    std::vector<InjectedEvent> events; // in time order
    std::int64_t startSeconds = 1773482400; // 2026-03-14 10:00:00 UTC
};

// The recording, version 8 without a password, chunks in the recorder's order: G samples
// every 330 ms with a little road vibration, GPS records every second.
AsdBuilder BuildEventDrive(const EventDrivePlan& plan);

} // namespace asdgen
