#include "report_events.h"

namespace evidence {

// No detector is built into this program yet: no events.
std::vector<ReportEvent> EventsInRange(const std::filesystem::path&, asd::CaptureMicros,
                                       asd::CaptureMicros) {
    return {};
}

} // namespace evidence
