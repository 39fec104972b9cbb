// The rules that turn a recording's G samples, GPS records and index entry into events.
// Pure arithmetic over what one walk collected; no file access, no Qt.
#pragma once

#include "detected_event.h"
#include "event_thresholds.h"

#include <cstdint>
#include <string>
#include <vector>

namespace events {

// Where a sample or record sits on the timeline: the capture time (microseconds since
// 1970 UTC) and playback position of the latest frame before it.
struct TimelinePlace {
    std::int64_t captureMicros = 0;
    int position = 1;
};

struct GSample {
    TimelinePlace place;
    int x = 0, y = 0, z = 0; // 1/1024 g, as the graph labels the axes
};

struct GpsPoint {
    TimelinePlace place;
    int speed = 0;       // in the recording's unit
    double speedKmh = 0; // the same, in km/h
    int heading = 0;     // degrees
    int secondOfDay = 0; // the record's own UTC time of day; -1 when it names none
};

struct RecordingSeries {
    std::int64_t firstFrameMicros = 0;
    std::string speedUnit;        // "km/h", "mph" or "knots", for texts
    std::vector<GSample> samples; // only those in the sensor's range
    std::vector<GpsPoint> gps;
    int indexSource = 0; // the recorder's index: 1 G-sensor, 0 button
    int indexNumber = 0; // the event number; 0 when the recording is not locked
};

// One G is 35.3 km/h of speed gained or lost per second.
inline constexpr double kKmhPerSecondPerG = 9.80665 * 3.6;
// Of each kind only the strongest of events less than this apart is kept.
inline constexpr std::int64_t kOnePerKindMicros = 3'000'000;

// The events of the series in time order (equal times by kind).
std::vector<DetectedEvent> FindEvents(const RecordingSeries& series,
                                      const EventThresholds& thresholds);

} // namespace events
