// The face's command table on PlayerCommands alone: every element in every state, with
// the window role of the engine's callees, the host and the clock replaced by fakes
// that record calls.
#include "player_commands.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

namespace {

// The window alone: the commands reach no other role. Notes what they ask of it.
class FakeWindow : public WindowCallees {
public:
    // Only ShowLogos is noted here. The other three overrides stay empty, so a command that called
    // them would pass unseen.
    std::vector<std::string> calls;

    void ShowLogos(bool show) override { calls.push_back(show ? "logos" : "video"); }
    void RecordingEndsEarly(std::uint64_t, const std::string&) override {}
    void StateWritten(PlayerState, bool) override {}
    void EnableTransportButtons(bool) override {}
};

// The tick never moves, so a tick that a command stores can be compared with an exact number. The
// waits return at once, which keeps the tests from sleeping.
class FakeClock : public PlaybackClock {
public:
    std::uint32_t TickCount() override { return 4242; }
    void WaitForFrame(int, std::uint32_t) override {}
    void PausedWait() override {}
    void SoundWait() override {}
};

// The window: which elements are active, and what it was asked to do.
class FakeHost : public CommandHost {
public:
    // Empty by default, so every element counts as active unless a test inserts its name. The
    // lookup is exact in case, so insert the name in the spelling that the commands ask for.
    std::set<std::string> inactive;
    std::vector<std::string> calls;

    bool IsElementActive(const char* name) override { return inactive.count(name) == 0; }
    void DeviceSettingsCommand() override { calls.push_back("settings"); }
    void AviExportCommand() override { calls.push_back("export"); }
    void ToggleMapWindow() override { calls.push_back("map"); }
    void OpenRecordings() override { calls.push_back("open"); }
    void CloseWindow() override { calls.push_back("close"); }
    void MinimizeWindow() override { calls.push_back("minimize"); }
    void AwaitPlaybackEnd() override { calls.push_back("await"); }
    void ResetSpeaker() override { calls.push_back("speaker"); }
    void ResetDisplays() override { calls.push_back("displays"); }
    // Notes that the call came but drops the value, so a test that cares about the volume itself
    // needs more than this fake.
    void SetVolume(double) override { calls.push_back("volume"); }
    void BeginSeekOnSlider() override { calls.push_back("seek"); }
};

// The position in this array is also the index into Row::after. Moving or inserting a state here
// means moving the same column in every row of kTable.
constexpr PlayerState kStates[] = {
    PlayerState::Stopped,         PlayerState::Paused,         PlayerState::Playing,
    PlayerState::PlayingBackward, PlayerState::PausedBackward, PlayerState::StepForward,
    PlayerState::StepBackward,    PlayerState::Seeking,
};

// The same thirteen names as the rows of kTable, kept apart for the test of inactive elements. A
// new element needs an entry in both.
const char* const kElements[] = {
    "BtnSetup", "BtnSave",  "BtnPrint",    "BtnOpen",      "BtnPlay",      "BtnBackPlay", "BtnStop",
    "BtnPause", "BtnClose", "BtnMinimize", "BtnNextFrame", "BtnBackFrame", "BtnMiniClose"};

// What a click on each element does in each state of kStates, written out: the state it
// leaves (in kStates' order: Stopped, Paused, Playing, PlayingBackward, PausedBackward,
// StepForward, StepBackward, Seeking) and what it asks of the window (while stopped, and
// otherwise).
using S = PlayerState;
struct Row {
    const char* element;
    // Indexed like kStates. For "BtnPause", index 2 (Playing) holds Paused and index 3
    // (PlayingBackward) holds PausedBackward, while index 0 stays Stopped: pausing keeps the
    // direction and starts nothing.
    std::array<PlayerState, 8> after;
    // Compared as a whole list, so a missing, extra or reordered call fails. An empty list says
    // that the click asks nothing of the host.
    std::vector<std::string> callsStopped;
    std::vector<std::string> calls;
};
// The order is part of the expectation: the end of playback is awaited before the speaker and the
// displays are reset. "BtnStop" makes the same three calls when the player is already stopped.
const std::vector<std::string> kStopCalls = {"await", "speaker", "displays"};
const Row kTable[] = {
    {"BtnSetup",
     {S::Stopped, S::Paused, S::Playing, S::PlayingBackward, S::PausedBackward, S::StepForward,
      S::StepBackward, S::Seeking},
     {"settings"},
     {"settings"}},
    {"BtnSave",
     {S::Stopped, S::Paused, S::Playing, S::PlayingBackward, S::PausedBackward, S::StepForward,
      S::StepBackward, S::Seeking},
     {"export"},
     {"export"}},
    {"BtnPrint",
     {S::Stopped, S::Paused, S::Playing, S::PlayingBackward, S::PausedBackward, S::StepForward,
      S::StepBackward, S::Seeking},
     {"map"},
     {"map"}},
    {"BtnOpen",
     {S::Stopped, S::Paused, S::Playing, S::PlayingBackward, S::PausedBackward, S::StepForward,
      S::StepBackward, S::Seeking},
     {"open"},
     {"open"}},
    // The fake browser starts nothing, so "BtnPlay" while stopped stays stopped.
    {"BtnPlay",
     {S::Stopped, S::Playing, S::Playing, S::Playing, S::Playing, S::Playing, S::Playing,
      S::Playing},
     {"open"},
     {}},
    {"BtnBackPlay",
     {S::Stopped, S::PlayingBackward, S::PlayingBackward, S::PlayingBackward, S::PlayingBackward,
      S::PlayingBackward, S::PlayingBackward, S::PlayingBackward},
     {},
     {}},
    {"BtnStop",
     {S::Stopped, S::Stopped, S::Stopped, S::Stopped, S::Stopped, S::Stopped, S::Stopped,
      S::Stopped},
     kStopCalls,
     kStopCalls},
    {"BtnPause",
     {S::Stopped, S::Playing, S::Paused, S::PausedBackward, S::PlayingBackward, S::StepForward,
      S::StepBackward, S::Seeking},
     {},
     {}},
    {"BtnClose",
     {S::Stopped, S::Paused, S::Playing, S::PlayingBackward, S::PausedBackward, S::StepForward,
      S::StepBackward, S::Seeking},
     {"close"},
     {"close"}},
    {"BtnMinimize",
     {S::Stopped, S::Paused, S::Playing, S::PlayingBackward, S::PausedBackward, S::StepForward,
      S::StepBackward, S::Seeking},
     {"minimize"},
     {"minimize"}},
    {"BtnNextFrame",
     {S::Stopped, S::StepForward, S::StepForward, S::StepForward, S::StepForward, S::StepForward,
      S::StepForward, S::StepForward},
     {},
     {}},
    {"BtnBackFrame",
     {S::Stopped, S::StepBackward, S::StepBackward, S::StepBackward, S::StepBackward,
      S::StepBackward, S::StepBackward, S::StepBackward},
     {},
     {}},
    {"BtnMiniClose",
     {S::Stopped, S::Paused, S::Playing, S::PlayingBackward, S::PausedBackward, S::StepForward,
      S::StepBackward, S::Seeking},
     {"close"},
     {"close"}},
};

// Puts one PlayerCommands on fakes of its own, so no recorded call carries over from one click to
// the next case. The members before commands must stay above it, because members are built in the
// order of their declaration and commands is given all four of them.
struct Fixture {
    EngineState state;
    FakeWindow window;
    FakeClock clock;
    FakeHost host;
    PlayerCommands commands{state, {.window = &window}, clock, host};

    // The starting state is written after commands has been built, which works because commands
    // acts on this same EngineState and not on a copy.
    explicit Fixture(PlayerState start) {
        state.state = start;
        // Stopped is the only start with running at 0. The paused, stepping and seeking states
        // count as running too.
        state.running = start == PlayerState::Stopped ? 0 : 1;
        // Starts at 1 so that a step command that clears it can be told from one that leaves it
        // alone.
        state.videoSeen = 1;
    }
};

// Runs 13 elements in 8 states, 104 clicks in all, each on a fresh Fixture.
TEST(PlayerCommands, EveryElementInEveryState) {
    for (const Row& row : kTable) {
        const std::string element = row.element;
        for (std::size_t i = 0; i < std::size(kStates); ++i) {
            const PlayerState start = kStates[i];
            Fixture f(start);
            f.commands.OnSkinClick(element.c_str());
            // The number in a failure message is the enumerator's own value, which need not be the
            // position in kStates.
            const std::string where = element + " in " + std::to_string(int(start));
            EXPECT_EQ(f.state.state, row.after[i]) << where;
            EXPECT_EQ(f.host.calls, start == S::Stopped ? row.callsStopped : row.calls) << where;
            // A single-frame step must clear videoSeen whatever state it starts from. While
            // stopped the step is refused, so nothing is claimed about the flag there.
            if ((element == "BtnNextFrame" || element == "BtnBackFrame") &&
                start != PlayerState::Stopped) {
                EXPECT_EQ(f.state.videoSeen, 0) << where;
            }
            // 4242 is FakeClock's tick. It is expected even when the player already runs backward,
            // so a repeated click starts the pace anew as well.
            if (element == "BtnBackPlay" && start != PlayerState::Stopped) {
                EXPECT_EQ(f.state.frameTick, 4242u) << "the backward pace starts now";
            }
            // Holds for all eight starts, Stopped included: running ends at 0 and the window is
            // asked exactly once, for the logos.
            if (element == "BtnStop") {
                EXPECT_EQ(f.state.running, 0);
                EXPECT_EQ(f.window.calls, std::vector<std::string>{"logos"});
            }
        }
    }
}

// Playing is the start because most clicks would show there, either as a new state or as a call on
// the host.
TEST(PlayerCommands, InactiveElementsAndUnknownNamesDoNothing) {
    for (const std::string element : kElements) {
        Fixture f(PlayerState::Playing);
        f.host.inactive.insert(element);
        f.commands.OnSkinClick(element.c_str());
        EXPECT_EQ(f.state.state, PlayerState::Playing) << element;
        EXPECT_TRUE(f.host.calls.empty()) << element;
    }
    // One Fixture serves all the names, since none of them may leave a trace; a single effect
    // would still show after the loop.
    Fixture f(PlayerState::Playing);
    // "Btn" and "BtnPlayX" are a piece and an extension of real names, so the whole name has to
    // match. "PlaySpeedControl" is known to OnSkinValue but means nothing as a click.
    for (const char* name : {"", "BtnPlayX", "Btn", "PlaySpeedControl"}) {
        f.commands.OnSkinClick(name);
    }
    EXPECT_EQ(f.state.state, PlayerState::Playing);
    EXPECT_TRUE(f.host.calls.empty());
}

TEST(PlayerCommands, NamesMatchInAnyCase) {
    for (const char* name : {"btnpause", "BTNPAUSE", "bTnPaUsE"}) {
        Fixture f(PlayerState::Playing);
        f.commands.OnSkinClick(name);
        EXPECT_EQ(f.state.state, PlayerState::Paused) << name;
    }
    Fixture f(PlayerState::Playing);
    // Values ignore case as clicks do. The speed goes into the engine state and makes no host
    // call, which is why the list below holds "volume" alone.
    f.commands.OnSkinValue("playspeedcontrol", 2);
    EXPECT_EQ(f.state.speedFactor, 2);
    f.commands.OnSkinValue("SOUNDCONTROL", 40);
    EXPECT_EQ(f.host.calls, std::vector<std::string>{"volume"});
}

} // namespace
