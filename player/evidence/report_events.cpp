#include "report_events.h"

#include "event_detection.h"
#include "remembered_state.h"

namespace evidence {

std::vector<ReportEvent> EventsInRange(const std::filesystem::path& recording,
                                       asd::CaptureMicros from, asd::CaptureMicros to) {
    // The user's thresholds, as the player marks them and `asdtool events` lists them.
    const events::EventThresholds thresholds =
        LoadRememberedState(UserRememberedStatePath()).events.Thresholds();
    std::string error;
    const auto found = events::DetectEvents(recording.string(), thresholds, error);
    std::vector<ReportEvent> inRange;
    if (!found) {
        return inRange; // the report names the recording's own read errors elsewhere
    }
    for (const events::DetectedEvent& event : *found) {
        if (event.captureMicros >= from && event.captureMicros <= to) {
            inRange.push_back({event.captureMicros, events::EventKindName(event.kind),
                               event.value, event.text});
        }
    }
    return inRange;
}

} // namespace evidence
