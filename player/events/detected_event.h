// What event detection finds in a recording: the kinds, and one event with its time,
// where it is shown and what was measured.
#pragma once

#include <cstdint>
#include <string>

namespace events {

enum class EventKind { Impact, Braking, Acceleration, Cornering, Index };
inline constexpr int kEventKinds = 5;

// "impact", "braking", "acceleration", "cornering", "index": the names of the command
// line and of player.conf.
const char* EventKindName(EventKind kind);
// "Impact", "Braking", "Acceleration", "Cornering", "Index event": for people.
const char* EventKindTitle(EventKind kind);

struct DetectedEvent {
    EventKind kind = EventKind::Impact;
    // From the recording's first video frame's capture time to the event's.
    std::int64_t offsetMs = 0;
    // The capture time of the frame the event belongs to: microseconds since 1970 UTC.
    std::int64_t captureMicros = 0;
    // The playback position (slider value) once that frame is shown; at least 1.
    int position = 1;
    // g for every kind but Index, whose value is the recorder's event number.
    double value = 0;
    // What was measured and how far to trust it, in a sentence.
    std::string text;
};

// The event for people, as the seek bar's tooltip names it: "Braking 0.52 g at 00:12.4",
// "Index event 1 at 00:00.0" (minutes and seconds from the first frame).
std::string EventLabel(const DetectedEvent& event);

} // namespace events
