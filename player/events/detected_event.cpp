/*
 * Gives each event kind its fixed name and title, and builds the label of an event from its title,
 * its value and its time since the first frame.
 */
#include "detected_event.h"

#include <algorithm>
#include <cstdio>

namespace events {

const char* EventKindName(EventKind kind) {
    switch (kind) {
    case EventKind::Impact:
        return "impact";
    case EventKind::Braking:
        return "braking";
    case EventKind::Acceleration:
        return "acceleration";
    case EventKind::Cornering:
        return "cornering";
    case EventKind::Index:
        return "index";
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}

const char* EventKindTitle(EventKind kind) {
    switch (kind) {
    case EventKind::Impact:
        return "Impact";
    case EventKind::Braking:
        return "Braking";
    case EventKind::Acceleration:
        return "Acceleration";
    case EventKind::Cornering:
        return "Cornering";
    case EventKind::Index:
        return "Index event";
    }
    return "";
}

std::string EventLabel(const DetectedEvent& event) {
    // A negative offset counts as 0 and the rest is cut, not rounded: 12480 ms gives 124 tenths,
    // shown as 00:12.4.
    const std::int64_t tenths = std::max<std::int64_t>(event.offsetMs, 0) / 100;
    const int minutes = static_cast<int>(tenths / 600);
    const int seconds = static_cast<int>(tenths / 10 % 60);
    const int tenth = static_cast<int>(tenths % 10);
    char text[96];
    // An index event's value is a number held in a double, so it is cast back for %d.
    if (event.kind == EventKind::Index) {
        std::snprintf(text, sizeof text, "%s %d at %02d:%02d.%d", EventKindTitle(event.kind),
                      static_cast<int>(event.value), minutes, seconds, tenth);
    } else {
        std::snprintf(text, sizeof text, "%s %.2f g at %02d:%02d.%d", EventKindTitle(event.kind),
                      event.value, minutes, seconds, tenth);
    }
    return text;
}

} // namespace events
