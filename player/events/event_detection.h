// Event detection over one recording: impacts from the G-sensor samples, braking,
// acceleration and cornering from the GPS records, and the lock of the recorder's index
// (`recinfo` in the recording's folder). One forward walk that moves past the video and
// sound bytes without reading them; nothing is decoded. No Qt; safe to call on any
// thread (it shares nothing).
//
// Limits, also said in each event's text: the G sensor is sampled about every 330 ms, so
// an impact's value is the peak sampled G, not the peak of the impact; GPS speed and
// heading come once a second and are indicative. Samples outside the sensor's range are
// not used; a recording without GPS records has no braking, acceleration or cornering.
#pragma once

#include "detected_event.h"
#include "event_thresholds.h"

#include <optional>
#include <string>
#include <vector>

namespace events {

// The events of the recording at `path` in time order; nothing, with `error` saying why
// ("cannot open: <reason>", "not an ASD recording ..."), when it cannot be read as a recording. A
// recording without a video frame has no timeline and no events.
std::optional<std::vector<DetectedEvent>>
DetectEvents(const std::string& path, const EventThresholds& thresholds, std::string& error);

} // namespace events
