// The events an incident report lists: the one place where event detection comes in.
#pragma once

#include "recording_walk.h"

#include <filesystem>
#include <string>
#include <vector>

namespace evidence {

struct ReportEvent {
    asd::CaptureMicros capture = 0;
    std::string kind; // "impact", "braking", "acceleration", "cornering", "index"
    double value = 0; // g; the event number for "index"
    std::string text;
};

// The events of `recording` between `from` and `to`, in time order.
std::vector<ReportEvent> EventsInRange(const std::filesystem::path& recording,
                                       asd::CaptureMicros from, asd::CaptureMicros to);

} // namespace evidence
