/*
 * Finds candidate events in the collected series and thins them out. FindEvents first takes the
 * resting reading from the G samples, then lets the impact, GPS and index rules append to one
 * candidate list. The rules report every sample or record pair over its threshold, so one hard
 * stop can yield several candidates. StrongestPerRun then reduces each cluster to one event and
 * puts the result in time order.
 */
#include "event_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace events {

namespace {

constexpr double kOneG = 1024.0;
constexpr int kSecondsPerDay = 86400;
// The longest span of GPS records compared, in seconds.
constexpr int kWindowSeconds = 2;

// Text beyond 255 characters is cut off, not overrun.
template <class... Args> std::string Format(const char* format, Args... args) {
    char text[256];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

// The offset is derived from the place and the first frame, both in microseconds, and cut to whole
// milliseconds.
DetectedEvent EventAt(EventKind kind, const TimelinePlace& place, std::int64_t firstFrame,
                      double value, std::string text) {
    DetectedEvent event;
    event.kind = kind;
    event.captureMicros = place.captureMicros;
    event.offsetMs = (place.captureMicros - firstFrame) / 1000;
    event.position = place.position;
    event.value = value;
    event.text = std::move(text);
    return event;
}

// Needs at least one value. It takes a copy because nth_element reorders; with an even count the
// upper middle value is taken, so 1, 2, 3, 4 gives 3.
int Median(std::vector<int> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

struct Gravity {
    int x = 0, y = 0, z = 0;
};

// The per-axis median of the samples: the sensor's reading at rest, whatever its tilt.
Gravity GravityOf(const std::vector<GSample>& samples) {
    std::vector<int> x, y, z;
    for (const GSample& s : samples) {
        x.push_back(s.x);
        y.push_back(s.y);
        z.push_back(s.z);
    }
    return {Median(x), Median(y), Median(z)};
}

// The resting reading is subtracted per axis before the length is taken, so the direction of
// gravity drops out: a sample of (512, 0, 1024) against a rest of (0, 0, 1024) is 0.5 g.
double GAboveGravity(const GSample& s, const Gravity& g) {
    return std::hypot(s.x - g.x, s.y - g.y, s.z - g.z) / kOneG;
}

void FindImpacts(const RecordingSeries& series, const Gravity& gravity, double threshold,
                 std::vector<DetectedEvent>& out) {
    for (const GSample& s : series.samples) {
        const double g = GAboveGravity(s, gravity);
        if (g > threshold) {
            out.push_back(EventAt(EventKind::Impact, s.place, series.firstFrameMicros, g,
                                  Format("Peak sampled G %.2f g above gravity; the G sensor is "
                                         "sampled about every 330 ms, so the peak of a short "
                                         "impact may have been higher",
                                         g)));
        }
    }
}

// -1 when either record's time of day is not one.
int SecondsBetween(const GpsPoint& a, const GpsPoint& b) {
    if (a.secondOfDay < 0 || b.secondOfDay < 0) {
        return -1;
    }
    // Adding a day before the remainder carries the difference over midnight: from 86399 to 1
    // gives 2. A clock that steps back one second gives 86399, which the caller's window check
    // refuses.
    return (b.secondOfDay - a.secondOfDay + kSecondsPerDay) % kSecondsPerDay;
}

// Speed change and turn rate over 2 s of GPS records, or over 1 s where there is no record
// 2 s before: a whole speed or heading unit is a large part of one second's change.
void FindGpsEvents(const RecordingSeries& series, const EventThresholds& thresholds,
                   std::vector<DetectedEvent>& out) {
    for (std::size_t i = 1; i < series.gps.size(); ++i) {
        const GpsPoint& b = series.gps[i];
        std::size_t from = i - 1;
        // The record two back is used only if it is exactly 2 s older; after a gap or a repeated
        // second the direct predecessor is tried instead.
        if (i >= 2 && SecondsBetween(series.gps[i - 2], b) == kWindowSeconds) {
            from = i - 2;
        }
        const GpsPoint& a = series.gps[from];
        const int dt = SecondsBetween(a, b);
        // Drops unknown times (-1) and gaps, and keeps a dt of 0 away from the divisions below.
        if (dt < 1 || dt > kWindowSeconds) {
            continue;
        }
        // From 60 to 40 km/h in 2 s is -10 km/h per second, about -0.28 g; braking is therefore
        // the negative side.
        const double g = (b.speedKmh - a.speedKmh) / dt / kKmhPerSecondPerG;
        const char* unit = series.speedUnit.c_str();
        if (-g > thresholds.braking) {
            // Placed at the earlier record, where the change begins. Successive windows overlap,
            // so the same braking may be added again from the next record.
            out.push_back(EventAt(EventKind::Braking, a.place, series.firstFrameMicros, -g,
                                  Format("Speed fell from %d to %d %s in %d s: %.2f g (GPS "
                                         "speed, indicative)",
                                         a.speed, b.speed, unit, dt, -g)));
        } else if (g > thresholds.acceleration) {
            out.push_back(EventAt(EventKind::Acceleration, a.place, series.firstFrameMicros, g,
                                  Format("Speed rose from %d to %d %s in %d s: %.2f g (GPS "
                                         "speed, indicative)",
                                         a.speed, b.speed, unit, dt, g)));
        }
        // The turn rate times the speed is the acceleration across the direction of travel.
        const auto turn =
            static_cast<int>(((std::int64_t{b.heading} - a.heading) % 360 + 540) % 360 - 180);
        // The turn is the shorter way round, from -180 to 179: heading 350 to 10 gives -340, then
        // 200, then 20. Only its size counts, so left and right turns are treated alike.
        const double radiansPerSecond = std::abs(turn) * std::numbers::pi / 180.0 / dt;
        // The mean of both speeds, in metres per second. Turning 20 degrees in 2 s at 72 km/h is
        // 0.175 rad/s times 20 m/s, about 0.36 g; at standstill the product is 0, so a jumping
        // heading makes no event.
        const double metresPerSecond = (a.speedKmh + b.speedKmh) / 2 / 3.6;
        const double side = radiansPerSecond * metresPerSecond / 9.80665;
        if (side > thresholds.cornering) {
            out.push_back(EventAt(EventKind::Cornering, a.place, series.firstFrameMicros, side,
                                  Format("Turned %d degrees in %d s at %d to %d %s: %.2f g "
                                         "across the direction of travel (GPS heading and "
                                         "speed, indicative)",
                                         std::abs(turn), dt, a.speed, b.speed, unit, side)));
        }
    }
}

void AddIndexEvent(const RecordingSeries& series, const Gravity& gravity,
                   std::vector<DetectedEvent>& out) {
    if (series.indexNumber == 0) {
        return;
    }
    const TimelinePlace start{series.firstFrameMicros, 1};
    // The event number takes the place of a g value here, so a measured strength appears only in
    // the text.
    const double number = series.indexNumber;
    if (series.indexSource != 1) {
        out.push_back(EventAt(EventKind::Index, start, series.firstFrameMicros, number,
                              Format("Locked in the recorder's index by the button (event "
                                     "%d); marked at the recording's start",
                                     series.indexNumber)));
        return;
    }
    // Must come before the search below, whose result could not be dereferenced for an empty list.
    if (series.samples.empty()) {
        out.push_back(EventAt(EventKind::Index, start, series.firstFrameMicros, number,
                              Format("Locked in the recorder's index by the G-sensor (event "
                                     "%d); marked at the recording's start, as it holds no G "
                                     "samples",
                                     series.indexNumber)));
        return;
    }
    // max_element gives the first of equal samples, so the earliest peak is marked. It need not
    // exceed the impact threshold.
    const auto strongest = std::max_element(
        series.samples.begin(), series.samples.end(), [&](const GSample& a, const GSample& b) {
            return GAboveGravity(a, gravity) < GAboveGravity(b, gravity);
        });
    out.push_back(EventAt(EventKind::Index, strongest->place, series.firstFrameMicros, number,
                          Format("Locked in the recorder's index by the G-sensor (event %d); "
                                 "marked at the strongest sampled G, %.2f g above gravity",
                                 series.indexNumber, GAboveGravity(*strongest, gravity))));
}

// Of each kind, events less than kOnePerKindMicros after the one before form a run;
// the strongest of each run stays (the first of equals).
std::vector<DetectedEvent> StrongestPerRun(std::vector<DetectedEvent> candidates) {
    // Sorting by kind first puts the events of a kind side by side, so comparing neighbours is
    // enough to find the runs.
    std::stable_sort(
        candidates.begin(), candidates.end(), [](const DetectedEvent& a, const DetectedEvent& b) {
            return std::pair(a.kind, a.captureMicros) < std::pair(b.kind, b.captureMicros);
        });
    std::vector<DetectedEvent> kept;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const DetectedEvent& event = candidates[i];
        // The gap is measured from the previous candidate, not from the one kept, so a run can
        // last longer than the limit: events at 0, 2 and 4 s form one run, while events at 0 and 3
        // s form two.
        const bool sameRun =
            i > 0 && candidates[i - 1].kind == event.kind &&
            event.captureMicros - candidates[i - 1].captureMicros < kOnePerKindMicros;
        if (!sameRun) {
            kept.push_back(event);
        } else if (event.value > kept.back().value) {
            kept.back() = event;
        }
    }
    // Back from order by kind to order by time, which the callers are promised.
    std::stable_sort(kept.begin(), kept.end(), [](const DetectedEvent& a, const DetectedEvent& b) {
        return std::pair(a.captureMicros, a.kind) < std::pair(b.captureMicros, b.kind);
    });
    return kept;
}

} // namespace

std::vector<DetectedEvent> FindEvents(const RecordingSeries& series,
                                      const EventThresholds& thresholds) {
    std::vector<DetectedEvent> candidates;
    // Stays all zero without samples, as Median cannot take an empty list; AddIndexEvent returns
    // before using it in that case.
    Gravity gravity;
    if (!series.samples.empty()) {
        gravity = GravityOf(series.samples);
        FindImpacts(series, gravity, thresholds.impact, candidates);
    }
    FindGpsEvents(series, thresholds, candidates);
    AddIndexEvent(series, gravity, candidates);
    return StrongestPerRun(std::move(candidates));
}

} // namespace events
