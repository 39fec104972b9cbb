// Detection over recordings with events at known times: each injected event is found
// once, at its time within one sample, with its value within 5 %; a steady drive has none.
#include "event_detection.h"

#include "event_drive.h"
#include "file_output.h"
#include "recinfo_writer.h"
#include "test_folder.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using asdgen::InjectedKind;
using events::EventKind;

// One sample of each source: the G sensor every 330 ms, GPS once a second.
std::int64_t SampleMs(EventKind kind) {
    // The tolerance in time: 330 ms for what the G sensor or the index reports, a full second for
    // what is derived from GPS speed and heading.
    return kind == EventKind::Impact || kind == EventKind::Index ? 330 : 1000;
}

// The value is in g for measured kinds. For an Index event it is the event number stored in
// recinfo, such as 7.
struct Expected {
    EventKind kind;
    double atSeconds;
    double value;
};

// The expected events must be listed in the order the detector returns them, since they are
// compared by position. A gsensorIndexEvent of 0 means that no recinfo is written beside the
// recording.
struct Case {
    const char* name;
    asdgen::EventDrivePlan plan;
    std::vector<Expected> expected;
    int gsensorIndexEvent = 0; // the recorder's index locks the recording by the G-sensor
};

// Each plan names only the fields that matter to its case; the rest keep the defaults of
// EventDrivePlan.
std::vector<Case> Cases() {
    std::vector<Case> cases;
    cases.push_back(
        {"impact", {.events = {{InjectedKind::Impact, 20, 2.0}}}, {{EventKind::Impact, 20, 2.0}}});
    cases.push_back({"braking",
                     {.cruiseKmh = 90, .events = {{InjectedKind::Braking, 30, 0.45}}},
                     {{EventKind::Braking, 30, 0.45}}});
    cases.push_back({"acceleration",
                     {.cruiseKmh = 20, .events = {{InjectedKind::Acceleration, 12, 0.4}}},
                     {{EventKind::Acceleration, 12, 0.4}}});
    cases.push_back({"turn",
                     {.cruiseKmh = 30, .events = {{InjectedKind::Turn, 40, 0.5}}},
                     {{EventKind::Cornering, 40, 0.5}}});
    // The expected strength stays in g whatever unit the file uses. A detector that took the mph
    // figures for km/h would report about 0.6 / 1.609 = 0.37 and miss the 5 % tolerance.
    cases.push_back(
        {"braking in mph",
         {.cruiseKmh = 100, .speedUnit = 1, .events = {{InjectedKind::Braking, 15, 0.6}}},
         {{EventKind::Braking, 15, 0.6}}});
    // A tilted sensor spreads gravity over other axes than an upright one, yet the impact must
    // keep its 1.7 g and no standing tilt may count as an event.
    cases.push_back({"tilted mount",
                     {.mountTiltDegrees = 35, .events = {{InjectedKind::Impact, 44, 1.7}}},
                     {{EventKind::Impact, 44, 1.7}}});
    // Without GPS the braking shows only on the G sensor, which is no impact.
    cases.push_back(
        {"no GPS",
         {.gps = false,
          .events = {{InjectedKind::Braking, 10, 0.6}, {InjectedKind::Impact, 30, 2.5}}},
         {{EventKind::Impact, 30, 2.5}}});
    // Of one kind within 3 s only the strongest stays.
    cases.push_back({"impacts 1 s apart, then 5 s later",
                     {.events = {{InjectedKind::Impact, 10, 1.8},
                                 {InjectedKind::Impact, 11, 2.6},
                                 {InjectedKind::Impact, 16, 1.9}}},
                     {{EventKind::Impact, 11, 2.6}, {EventKind::Impact, 16, 1.9}}});
    // Two events share the time 25 s: the measured impact comes first, then the index entry. The
    // trailing 7 goes into recinfo and must come back as the value of the Index event.
    cases.push_back({"locked by the G-sensor",
                     {.events = {{InjectedKind::Impact, 25, 2.2}}},
                     {{EventKind::Impact, 25, 2.2}, {EventKind::Index, 25, 7}},
                     7});
    // The events lie 10 s apart, well beyond the 3 s within which weaker ones of the same kind are
    // dropped, and all four kinds have to come out merged in order of time.
    cases.push_back({"every kind",
                     {.cruiseKmh = 50,
                      .events = {{InjectedKind::Acceleration, 5, 0.35},
                                 {InjectedKind::Turn, 15, 0.45},
                                 {InjectedKind::Impact, 25, 3.0},
                                 {InjectedKind::Braking, 35, 0.5}}},
                     {{EventKind::Acceleration, 5, 0.35},
                      {EventKind::Cornering, 15, 0.45},
                      {EventKind::Impact, 25, 3.0},
                      {EventKind::Braking, 35, 0.5}}});
    return cases;
}

TEST(EventDetection, FindsEachInjectedEventOnceAtItsTimeWithItsValue) {
    const auto folder = TestFolder();
    int fileNumber = 100;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Each case gets a folder of its own, so the recinfo written for one recording cannot lend
        // its events to another.
        const auto dir = folder / std::to_string(fileNumber);
        std::filesystem::create_directories(dir);
        // The five zeros and a three-digit number make the eight digits of a name like
        // REC00000100.asd, so the counter has to stay between 100 and 999.
        const std::string path =
            (dir / ("REC00000" + std::to_string(fileNumber) + ".asd")).string();
        ASSERT_TRUE(asdgen::BuildEventDrive(c.plan).Write(path));
        if (c.gsensorIndexEvent != 0) {
            // The entry carries the number used in the recording's name, which ties the lock to
            // this file. It must be on disk before DetectEvents runs.
            const asdgen::RecInfoEvent locked[] = {{fileNumber, true, c.gsensorIndexEvent}};
            ASSERT_TRUE(asdgen::WriteFileWhole(
                (dir / "recinfo").string(),
                asdgen::MakeRecInfo(asdgen::RecInfoForm::Long, fileNumber + 1, 1, locked)));
        }
        ++fileNumber;

        std::string error;
        const auto found = events::DetectEvents(path, {}, error);
        ASSERT_TRUE(found) << error;
        // Fails on a duplicate as well as on a missed event, and stops the test before the loop
        // below could index past the end of the expected list.
        ASSERT_EQ(found->size(), c.expected.size());
        for (std::size_t i = 0; i < found->size(); ++i) {
            const events::DetectedEvent& event = (*found)[i];
            const Expected& want = c.expected[i];
            EXPECT_EQ(event.kind, want.kind) << i;
            // An impact planned at 20 s may be reported from 19670 to 20330 ms; braking at 30 s
            // from 29000 to 31000 ms.
            EXPECT_LE(std::llabs(event.offsetMs - std::llround(want.atSeconds * 1000)),
                      SampleMs(want.kind))
                << events::EventKindName(event.kind) << " at " << event.offsetMs;
            // An impact of 2.0 g may read 1.9 to 2.1. For index event 7 the margin is 0.35, so no
            // other whole number passes.
            EXPECT_NEAR(event.value, want.value, want.value * 0.05)
                << events::EventKindName(event.kind);
            // The wall-clock time and the offset must agree to the millisecond, with no tolerance:
            // both have to describe the same instant, counted from the start of the drive.
            EXPECT_EQ(event.captureMicros / 1000, c.plan.startSeconds * 1000 + event.offsetMs);
            // 15 frames a second per camera, two cameras: the frame shown at that time.
            EXPECT_NEAR(event.position, event.offsetMs * 30 / 1000.0 + 1, 2);
            EXPECT_FALSE(event.text.empty());
        }
    }
}

// A long drive at constant speed gives false alarms many chances to appear. The lower frame rate
// means fewer frames to write, and GPS and G-sensor events do not depend on it.
TEST(EventDetection, ASteadyTenMinuteDriveHasNone) {
    const std::string path = (TestFolder() / "steady.asd").string();
    ASSERT_TRUE(asdgen::BuildEventDrive({.seconds = 600, .cruiseKmh = 80, .framesPerSecond = 5})
                    .Write(path));
    std::string error;
    const auto found = events::DetectEvents(path, {}, error);
    ASSERT_TRUE(found) << error;
    // The message is evaluated only when the check fails, that is when there is a first event to
    // quote.
    EXPECT_TRUE(found->empty()) << found->front().text;
}

// Lower thresholds find more; the texts say what was measured and how far to trust it.
TEST(EventDetection, ThresholdsDecideAndTextsSayTheLimits) {
    const std::string path = (TestFolder() / "drive.asd").string();
    ASSERT_TRUE(asdgen::BuildEventDrive(
                    {.cruiseKmh = 60,
                     .events = {{InjectedKind::Impact, 10, 1.2}, {InjectedKind::Braking, 20, 0.3}}})
                    .Write(path));
    std::string error;
    // With the default thresholds neither the 1.2 g impact nor the 0.3 g braking counts; the truck
    // preset below must find both in the same file.
    EXPECT_TRUE(events::DetectEvents(path, {}, error)->empty());
    const auto found =
        events::DetectEvents(path, events::PresetThresholds(events::VehiclePreset::Truck), error);
    ASSERT_EQ(found->size(), 2U);
    EXPECT_NE((*found)[0].text.find("Peak sampled G 1.2"), std::string::npos) << (*found)[0].text;
    EXPECT_NE((*found)[0].text.find("sampled about every 330 ms"), std::string::npos);
    EXPECT_NE((*found)[1].text.find("km/h in 2 s"), std::string::npos) << (*found)[1].text;
    EXPECT_NE((*found)[1].text.find("indicative"), std::string::npos);
}

// GPS fields are the file's claims: extreme ones give no events, and no overflow.
TEST(EventDetection, GpsRecordsWithImpossibleValuesGiveNoEvents) {
    asdgen::AsdBuilder builder;
    builder.Video(1, 100, 0, std::vector<std::uint8_t>(16, 1));
    // The fields are chosen to break 32-bit arithmetic: a minute of INT32_MAX overflows as soon as
    // it is turned into seconds, and the headings of the later records differ by up to 4294967295.
    // The last record also has a negative second, so time runs backwards.
    builder.Gps({.speed = 0, .heading = INT32_MIN, .minute = INT32_MAX});
    builder.Gps({.speed = 0, .heading = INT32_MIN, .second = 1});
    builder.Gps({.speed = 0, .heading = INT32_MAX, .second = 2});
    builder.Gps({.speed = 0, .heading = INT32_MIN, .second = -5});
    const std::string path = (TestFolder() / "impossible.asd").string();
    ASSERT_TRUE(builder.Write(path));
    std::string error;
    const auto found = events::DetectEvents(path, {}, error);
    ASSERT_TRUE(found) << error;
    EXPECT_TRUE(found->empty());
}

TEST(EventDetection, AFileThatIsNoRecordingIsAnError) {
    const auto folder = TestFolder();
    std::string error;
    // A file that cannot be opened gives no result and an error text, which ends in the system's
    // own message.
    EXPECT_FALSE(events::DetectEvents((folder / "missing.asd").string(), {}, error));
    EXPECT_EQ(error, "cannot open: No such file or directory");
    const std::string empty = (folder / "empty.asd").string();
    ASSERT_TRUE(asdgen::AsdBuilder().Write(empty));
    // A file built without any records still opens as a recording, so the result is an empty list
    // and not an error. Callers can tell "nothing found" from "could not look".
    const auto found = events::DetectEvents(empty, {}, error);
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->empty());
}

} // namespace
