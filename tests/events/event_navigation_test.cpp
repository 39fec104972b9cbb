// "]" and "[": the next and previous event across the recordings of a list, and the
// label the seek bar shows for an event.
#include "detected_event.h"
#include "event_navigation.h"

#include <gtest/gtest.h>

namespace {

using events::EventJump;

TEST(EventNavigation, NextAndPreviousAcrossRecordingsWithoutWrapping) {
    // Recording 1 has no events; 3 is last.
    const std::vector<std::vector<int>> lists = {{10, 300}, {}, {50, 50, 90}, {5}};
    std::vector<int> asked;
    auto positionsOf = [&](int i) {
        asked.push_back(i);
        return lists[static_cast<std::size_t>(i)];
    };
    struct Case {
        int recording, position;
        bool forward;
        std::optional<std::pair<int, int>> want;
    } cases[] = {
        {0, 0, true, {{0, 10}}},
        {0, 10, true, {{0, 300}}},  // from an event to the one after it
        {0, 300, true, {{2, 50}}},  // past the last: the next recording that has one
        {2, 50, true, {{2, 90}}},   // two events at one position count once
        {3, 5, true, std::nullopt}, // no wrapping round
        {2, 91, false, {{2, 50}}},  // just after an event: the one before it
        {2, 90 + events::kPreviousSlack, false, {{2, 90}}},
        {2, 60, false, {{0, 300}}},
        {0, 20, false, std::nullopt},
        {4, 0, true, std::nullopt}, // not in the list
    };
    for (const Case& c : cases) {
        const auto jump = events::FindEventJump(c.recording, c.position, c.forward, 4, positionsOf);
        ASSERT_EQ(jump.has_value(), c.want.has_value()) << c.recording << "@" << c.position;
        if (jump) {
            EXPECT_EQ(std::pair(jump->recording, jump->position), *c.want)
                << c.recording << "@" << c.position;
        }
    }
    // Recordings past the one with the next event are never asked for (nor detected).
    asked.clear();
    events::FindEventJump(0, 0, true, 4, positionsOf);
    EXPECT_EQ(asked, std::vector<int>{0});
}

TEST(EventNavigation, LabelsNameKindValueAndTimeFromTheFirstFrame) {
    using events::EventKind;
    struct Case {
        EventKind kind;
        std::int64_t offsetMs;
        double value;
        const char* want;
    } cases[] = {
        {EventKind::Braking, 12'460, 0.524, "Braking 0.52 g at 00:12.4"},
        {EventKind::Impact, 61'999, 2.4, "Impact 2.40 g at 01:01.9"},
        {EventKind::Index, 0, 3, "Index event 3 at 00:00.0"},
        {EventKind::Cornering, -40, 0.41, "Cornering 0.41 g at 00:00.0"},
    };
    for (const Case& c : cases) {
        events::DetectedEvent event;
        event.kind = c.kind;
        event.offsetMs = c.offsetMs;
        event.value = c.value;
        EXPECT_EQ(events::EventLabel(event), c.want);
    }
}

} // namespace
