// Where the next or previous event is, across the recordings of a list: what the
// player's "]" and "[" keys jump to. No Qt.
#pragma once

#include <functional>
#include <optional>
#include <vector>

namespace events {

struct EventJump {
    int recording; // index in the list
    int position;  // the event's playback position
};

// A "previous" from less than this many positions after an event passes it, so that the
// key goes on backwards while playback has moved a little past the event it jumped to.
inline constexpr int kPreviousSlack = 15;

// From `position` of recording `current`, the first event after it (forward) or the
// last one before it, in that recording or else in the recordings after (before) it in
// the list, which does not wrap round. `positionsOf(i)` gives recording i's event
// positions in ascending order (it may detect them when asked). Nothing when there is
// no such event.
std::optional<EventJump> FindEventJump(int current, int position, bool forward, int count,
                                       const std::function<std::vector<int>(int)>& positionsOf);

} // namespace events
