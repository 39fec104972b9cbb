/*
 * Looks for an event in the current recording by binary search, then steps through its neighbours
 * in the list, calling positionsOf for one recording at a time and stopping at the first that has
 * events.
 */
#include "event_navigation.h"

#include <algorithm>

namespace events {

std::optional<EventJump> FindEventJump(int current, int position, bool forward, int count,
                                       const std::function<std::vector<int>(int)>& positionsOf) {
    if (current < 0 || current >= count) {
        return std::nullopt;
    }
    const std::vector<int> here = positionsOf(current);
    if (forward) {
        // Strictly after, so an event at the position itself is not found again.
        const auto next = std::upper_bound(here.begin(), here.end(), position);
        if (next != here.end()) {
            return EventJump{current, *next};
        }
        for (int i = current + 1; i < count; ++i) {
            const std::vector<int> later = positionsOf(i);
            if (!later.empty()) {
                return EventJump{i, later.front()};
            }
        }
        return std::nullopt;
    }
    // From position 100 the latest event at or before 85 is taken; one at 90 is passed over.
    const auto after = std::upper_bound(here.begin(), here.end(), position - kPreviousSlack);
    if (after != here.begin()) {
        return EventJump{current, *std::prev(after)};
    }
    for (int i = current - 1; i >= 0; --i) {
        const std::vector<int> earlier = positionsOf(i);
        if (!earlier.empty()) {
            return EventJump{i, earlier.back()};
        }
    }
    return std::nullopt;
}

} // namespace events
