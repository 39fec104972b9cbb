/*
 * Checks how the player's remembered settings pass between a RememberedState and its text file.
 * The path rules, the parser and the formatter are tested on plain values. The save and load tests
 * go through real files under ScratchFolder, which first clears what an earlier run left there.
 */
#include "remembered_state.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

// Deletes the folder and returns its path without creating it again, so a test that needs the
// folder must make it. The name must belong to one test, because everything below it is removed.
std::filesystem::path ScratchFolder(const char* name) {
    const char* root = std::getenv("ASD_TEST_TMP");
    const std::filesystem::path folder =
        std::filesystem::path(root != nullptr ? root : "/tmp") / name;
    std::filesystem::remove_all(folder);
    return folder;
}

TEST(RememberedState, PathFollowsXdgConfigHomeThenHome) {
    EXPECT_EQ(RememberedStatePath("/x/conf", "/home/me"), "/x/conf/player/player.conf");
    // Unset, empty or relative XDG_CONFIG_HOME falls back to ~/.config.
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "rel/conf"}) {
        EXPECT_EQ(RememberedStatePath(xdg, "/home/me"), "/home/me/.config/player/player.conf");
    }
    EXPECT_TRUE(RememberedStatePath(nullptr, nullptr).empty());
    EXPECT_TRUE(RememberedStatePath("", "relative").empty());
}

TEST(RememberedState, SavedStateLoadsBackWhole) {
    const std::filesystem::path path = ScratchFolder("remembered") / "player" / "player.conf";
    RememberedState state;
    state.cardFolder = "/media/me/CARD with spaces=and equals";
    state.AddRecentFolder("/media/me/CARD/data");
    state.AddRecentFolder("/home/me/older");
    // Zero and negative numbers are legal here, so the comparison fails if loading takes one of
    // them for unset.
    state.volume = 0;
    state.playSpeed = -3;
    state.windowPosition = WindowPosition{-20, 40};
    ASSERT_TRUE(SaveRememberedState(path, state)); // creates the folders
    EXPECT_EQ(LoadRememberedState(path), state);

    // The [events] section keeps its lines apart from the others, whatever their order.
    state.events.preset = events::VehiclePreset::Van;
    state.events.overrides[1] = 0.3;
    ASSERT_TRUE(SaveRememberedState(path, state));
    EXPECT_EQ(LoadRememberedState(path), state);
    // A key counts only in its own section: "volume=5" under [events] sets no volume, and
    // "impact=2" under [other] changes no event setting. The second [events] block adds its preset
    // to the braking value of the first.
    const RememberedState mixed =
        ParseRememberedState("[events]\nbraking=0.3\nvolume=5\n[other]\nimpact=2\n"
                             "[events]\npreset=van\n");
    EXPECT_EQ(mixed.events, state.events);
    EXPECT_FALSE(mixed.volume);
}

TEST(RememberedState, DamagedLinesCostOnlyThemselves) {
    // Volume 101 and speed 4 are each one past the limit, and the position lacks its second
    // number. The "/a" line ending in "\r\n" equals the plain one, so the two give a single entry.
    const RememberedState state = ParseRememberedState("volume=101\n"
                                                       "play_speed=4\n"
                                                       "window_position=10\n"
                                                       "garbage without equals\n"
                                                       "unknown=1\n"
                                                       "recent_folder=\n"
                                                       "recent_folder=/a\r\n"
                                                       "recent_folder=/a\n"
                                                       "card_folder=/card");
    EXPECT_FALSE(state.volume);
    EXPECT_FALSE(state.playSpeed);
    EXPECT_FALSE(state.windowPosition);
    EXPECT_EQ(state.recentFolders, std::vector<std::string>{"/a"});
    EXPECT_EQ(state.cardFolder, "/card");

    const RememberedState bounds =
        ParseRememberedState("volume=100\nplay_speed=3\nwindow_position=-5,7\n");
    EXPECT_EQ(bounds.volume, 100);
    EXPECT_EQ(bounds.playSpeed, 3);
    EXPECT_EQ(bounds.windowPosition, (WindowPosition{-5, 7}));
}

TEST(RememberedState, MissingOrOversizedFileRemembersNothing) {
    const std::filesystem::path folder = ScratchFolder("remembered-bad");
    EXPECT_EQ(LoadRememberedState(folder / "missing.conf"), RememberedState{});
    std::filesystem::create_directories(folder);
    EXPECT_EQ(LoadRememberedState(folder), RememberedState{}); // a folder, not a file
    {
        std::ofstream big(folder / "big.conf");
        // The first line is valid on its own, so a loader that read just the start of the file
        // would return volume 5 and fail the test.
        big << "volume=5\n" << std::string(70 * 1024, 'x');
    }
    EXPECT_EQ(LoadRememberedState(folder / "big.conf"), RememberedState{});
}

TEST(RememberedState, RecentFoldersNewestFirstOnceAndCapped) {
    RememberedState state;
    for (int i = 0; i < 12; ++i) {
        state.AddRecentFolder("/f" + std::to_string(i));
    }
    // The loop leaves "/f11" newest. Adding "/f5" puts it in front and "/f11" second, and the name
    // with a line break is refused, or it would stand first.
    state.AddRecentFolder("/f5");
    state.AddRecentFolder("/bad\nname");
    ASSERT_EQ(state.recentFolders.size(), RememberedState::kMaxRecentFolders);
    EXPECT_EQ(state.recentFolders.front(), "/f5");
    EXPECT_EQ(state.recentFolders[1], "/f11");
    EXPECT_EQ(std::count(state.recentFolders.begin(), state.recentFolders.end(), "/f5"), 1);
}

TEST(RememberedState, FolderWithLineBreakIsNotWritten) {
    RememberedState state;
    // Written as it is, this folder would read back as two lines, the second setting the volume to
    // 0.
    state.cardFolder = "/evil\nvolume=0";
    EXPECT_EQ(FormatRememberedState(state), "");
}

} // namespace
