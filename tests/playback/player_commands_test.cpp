// The face's command table on PlayerCommands alone: every element in every state, with
// the window role of the engine's callees, the host and the clock replaced by fakes
// that record calls.
#include "player_commands.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The window alone: the commands reach no other role. Notes what they ask of it.
class FakeWindow : public WindowCallees {
public:
    std::vector<std::string> calls;

    void ShowLogos(bool show) override { calls.push_back(show ? "logos" : "video"); }
    void RecordingEndsEarly(std::uint64_t, const std::string&) override {}
    void StateWritten(PlayerState, bool) override {}
    void EnableTransportButtons(bool) override {}
};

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
    void SetVolume(double) override { calls.push_back("volume"); }
    void BeginSeekOnSlider() override { calls.push_back("seek"); }
};

constexpr PlayerState kStates[] = {
    PlayerState::Stopped,         PlayerState::Paused,         PlayerState::Playing,
    PlayerState::PlayingBackward, PlayerState::PausedBackward, PlayerState::StepForward,
    PlayerState::StepBackward,    PlayerState::Seeking,
};

const char* const kElements[] = {
    "BtnSetup", "BtnSave",  "BtnPrint",    "BtnOpen",      "BtnPlay",      "BtnBackPlay", "BtnStop",
    "BtnPause", "BtnClose", "BtnMinimize", "BtnNextFrame", "BtnBackFrame", "BtnMiniClose"};

struct Outcome {
    PlayerState state;
    std::vector<std::string> hostCalls;
};

// What a click on `element` does in `state`.
Outcome Expected(const std::string& element, PlayerState state) {
    const bool stopped = state == PlayerState::Stopped;
    if (element == "BtnSetup")
        return {state, {"settings"}};
    if (element == "BtnSave")
        return {state, {"export"}};
    if (element == "BtnPrint")
        return {state, {"map"}};
    if (element == "BtnOpen")
        return {state, {"open"}};
    // The fake browser starts nothing, so "BtnPlay" while stopped stays stopped.
    if (element == "BtnPlay")
        return stopped ? Outcome{state, {"open"}} : Outcome{PlayerState::Playing, {}};
    if (element == "BtnBackPlay")
        return {stopped ? state : PlayerState::PlayingBackward, {}};
    if (element == "BtnStop")
        return {PlayerState::Stopped, {"await", "speaker", "displays"}};
    if (element == "BtnPause") {
        switch (state) {
        case PlayerState::Paused:
            return {PlayerState::Playing, {}};
        case PlayerState::Playing:
            return {PlayerState::Paused, {}};
        case PlayerState::PausedBackward:
            return {PlayerState::PlayingBackward, {}};
        case PlayerState::PlayingBackward:
            return {PlayerState::PausedBackward, {}};
        default:
            return {state, {}};
        }
    }
    if (element == "BtnClose" || element == "BtnMiniClose")
        return {state, {"close"}};
    if (element == "BtnMinimize")
        return {state, {"minimize"}};
    if (element == "BtnNextFrame")
        return {stopped ? state : PlayerState::StepForward, {}};
    if (element == "BtnBackFrame")
        return {stopped ? state : PlayerState::StepBackward, {}};
    ADD_FAILURE() << element;
    return {state, {}};
}

struct Fixture {
    EngineState state;
    FakeWindow window;
    FakeClock clock;
    FakeHost host;
    PlayerCommands commands{state, {.window = &window}, clock, host};

    explicit Fixture(PlayerState start) {
        state.state = start;
        state.running = start == PlayerState::Stopped ? 0 : 1;
        state.videoSeen = 1;
    }
};

TEST(PlayerCommands, EveryElementInEveryState) {
    for (const std::string element : kElements) {
        for (const PlayerState start : kStates) {
            Fixture f(start);
            f.commands.OnSkinClick(element.c_str());
            const Outcome expected = Expected(element, start);
            const std::string where = element + " in " + std::to_string(int(start));
            EXPECT_EQ(f.state.state, expected.state) << where;
            EXPECT_EQ(f.host.calls, expected.hostCalls) << where;
            if ((element == "BtnNextFrame" || element == "BtnBackFrame") &&
                start != PlayerState::Stopped) {
                EXPECT_EQ(f.state.videoSeen, 0) << where;
            }
            if (element == "BtnBackPlay" && start != PlayerState::Stopped) {
                EXPECT_EQ(f.state.frameTick, 4242u) << "the backward pace starts now";
            }
            if (element == "BtnStop") {
                EXPECT_EQ(f.state.running, 0);
                EXPECT_EQ(f.window.calls, std::vector<std::string>{"logos"});
            }
        }
    }
}

TEST(PlayerCommands, InactiveElementsAndUnknownNamesDoNothing) {
    for (const std::string element : kElements) {
        Fixture f(PlayerState::Playing);
        f.host.inactive.insert(element);
        f.commands.OnSkinClick(element.c_str());
        EXPECT_EQ(f.state.state, PlayerState::Playing) << element;
        EXPECT_TRUE(f.host.calls.empty()) << element;
    }
    Fixture f(PlayerState::Playing);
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
    f.commands.OnSkinValue("playspeedcontrol", 2);
    EXPECT_EQ(f.state.speedFactor, 2);
    f.commands.OnSkinValue("SOUNDCONTROL", 40);
    EXPECT_EQ(f.host.calls, std::vector<std::string>{"volume"});
}

} // namespace
