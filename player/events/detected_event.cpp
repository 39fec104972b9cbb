#include "detected_event.h"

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

} // namespace events
