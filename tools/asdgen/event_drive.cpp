/*
 * Turns a drive plan into a recording by walking the recorder's schedule once and appending a
 * chunk for each due entry. Motion is recomputed from the plan for every GPS and G chunk instead
 * of being carried along, so both kinds agree about the same moment. Ramps and turns reach both
 * the fixes and the G samples, while an impact shows only in the G samples.
 */
#include "event_drive.h"

#include "recorder_schedule.h"
#include "sound_blocks.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <numbers>

namespace asdgen {

namespace {

constexpr double kStandardG = 9.80665;

// Speed, heading and accelerations of the drive at a moment, found by stepping through
// the injected ramps.
struct Motion {
    double kmh = 0;
    double heading = 0;  // degrees
    double forwardG = 0; // along the car
    double sideG = 0;    // across it, positive to the right
};

Motion MotionAt(const EventDrivePlan& plan, double t) {
    Motion m{plan.cruiseKmh, 90, 0, 0};
    for (const InjectedEvent& e : plan.events) {
        // Zero before the event, growing during the ramp and then held at 3, so the change of
        // speed or heading lasts after the ramp although the acceleration ends with it.
        const double into = std::clamp(t - e.atSeconds, 0.0, EventDrivePlan::kRampSeconds);
        const bool during = t >= e.atSeconds && t < e.atSeconds + EventDrivePlan::kRampSeconds;
        if (e.kind == InjectedKind::Braking || e.kind == InjectedKind::Acceleration) {
            const double g = e.kind == InjectedKind::Braking ? -e.g : e.g;
            // 3.6 turns m/s into km/h. Braking with 0.5 g from 60 km/h loses about 17.65 km/h each
            // second and ends the ramp near 7.0; a longer fall stops at 0.
            m.kmh = std::max(0.0, m.kmh + g * kStandardG * 3.6 * into);
            m.forwardG += during ? g : 0;
        } else if (e.kind == InjectedKind::Turn) {
            // The turn rate is acceleration divided by speed, using the speed left by events
            // earlier in the list. The floor of 0.1 m/s prevents a division by zero for a standing
            // car. At 60 km/h, 0.5 g turns about 16.9 degrees a second.
            const double metresPerSecond = std::max(m.kmh / 3.6, 0.1);
            m.heading += e.g * kStandardG / metresPerSecond * into * 180 / std::numbers::pi;
            m.sideG += during ? e.g : 0;
        }
    }
    return m;
}

// The G sample nearest an impact's time carries its spike, mostly against the direction
// of travel.
double ImpactOn(const EventDrivePlan& plan, std::uint32_t sample, double& x, double& z) {
    const double t = static_cast<double>(sample * kGsensorPeriodUs) / 1e6;
    for (const InjectedEvent& e : plan.events) {
        // Half a sample period either side. With samples 330 ms apart, an impact at 10 s lands on
        // sample 30 (9.90 s), not on sample 31 (10.23 s).
        if (e.kind == InjectedKind::Impact && std::abs(t - e.atSeconds) <= kGsensorPeriodUs / 2e6) {
            x = 0.3 * e.g;
            z = 0.3 * e.g;
            // 0.18 is 0.3 squared twice, so the three parts together have the length e.g: 2 g
            // gives 0.6, 0.6 and about -1.81.
            return -std::sqrt(1 - 0.18) * e.g;
        }
    }
    x = z = 0;
    return 0;
}

GpsFix FixAt(const EventDrivePlan& plan, const Motion& m, std::int64_t seconds) {
    static constexpr double kUnitPerKmh[] = {1.0, 1 / 1.609344, 1 / 1.852};
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    GpsFix fix;
    // The remainder keeps the table index in range for any unit byte. 60 km/h becomes 37 mph or 32
    // knots.
    fix.speed = static_cast<std::int32_t>(std::lround(m.kmh * kUnitPerKmh[plan.speedUnit % 3]));
    // Rounded before the remainder is taken, so 359.6 gives 0 and never 360.
    fix.heading = static_cast<std::int32_t>(std::lround(m.heading)) % 360;
    fix.latitude = "47.376900";
    fix.longitude = "8.541700";
    SetFixTime(fix, utc);
    return fix;
}

} // namespace

AsdBuilder BuildEventDrive(const EventDrivePlan& plan) {
    AsdHeaderFields header;
    header.vehicle.speedUnit = plan.speedUnit;
    header.vehicle.vehicleNumber = "TEST 0001";
    AsdBuilder asd(header);
    const std::vector<std::uint8_t> standIn(64, 0xA5);
    const double tilt = plan.mountTiltDegrees * std::numbers::pi / 180;
    const auto totalUs = static_cast<std::int64_t>(plan.seconds * 1e6);
    for (const DueChunk& due :
         RecorderSchedule(totalUs, plan.framesPerSecond, plan.gps, plan.sound)) {
        const std::int64_t seconds = plan.startSeconds + due.us / 1'000'000;
        const auto micro = static_cast<std::int32_t>(due.us % 1'000'000);
        const double t = static_cast<double>(due.us) / 1e6;
        switch (due.kind) {
        case ChunkKind::Gps:
            asd.Gps(FixAt(plan, MotionAt(plan, t), seconds));
            break;
        case ChunkKind::GSensor: {
            const Motion m = MotionAt(plan, t);
            double impactX = 0, impactZ = 0;
            const double impactY = ImpactOn(plan, due.index, impactX, impactZ);
            // A mount pitched forward turns the car's forward and up axes into the
            // sensor's Y and Z.
            const double forward = m.forwardG + impactY;
            // The 1 is gravity, present even at rest; with a 10 degree tilt it reads about 0.98 on
            // Z and 0.17 on Y.
            const double up = 1 + impactZ;
            const double y = forward * std::cos(tilt) + up * std::sin(tilt);
            const double z = up * std::cos(tilt) - forward * std::sin(tilt);
            // The arguments follow the file's order X, Z, Y, which is why z is passed before y.
            asd.GSensor(GsensorAxis((m.sideG + impactX) * kGsensorOneG + RoadJitter(due.index, 0)),
                        GsensorAxis(z * kGsensorOneG + RoadJitter(due.index, 1)),
                        GsensorAxis(y * kGsensorOneG + RoadJitter(due.index, 2)));
            break;
        }
        case ChunkKind::Sound:
            asd.Sound(ToneBlock(due.index));
            break;
        case ChunkKind::Front:
        case ChunkKind::Rear: {
            // Both branches are const vectors, so this binds a reference and copies no frame. With
            // 15 frames, index 17 picks frame 2.
            const auto& jpeg =
                plan.frames.empty() ? standIn : plan.frames[due.index % plan.frames.size()];
            asd.Video(due.kind == ChunkKind::Front ? 1 : 0, static_cast<std::int32_t>(seconds),
                      micro, jpeg);
            break;
        }
        }
    }
    return asd;
}

} // namespace asdgen
