/*
 * Takes one test folder through the states that CardFolderProblem tells apart: missing, without a
 * data folder, without recordings, and finally with one, when it returns no message.
 */
#include "card_check.h"
#include "fake_drives.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(CardCheck, SaysWhatWasNotFound) {
    const fs::path card = fake::TestFolder();
    EXPECT_EQ(CardFolderProblem(card / "missing"), (card / "missing").string() + " does not exist");
    EXPECT_EQ(CardFolderProblem(card), (card / "data").string() + " does not exist");

    fs::create_directories(card / "data");
    std::ofstream(card / "data" / "notes.txt") << "x";
    EXPECT_EQ(CardFolderProblem(card), "No recordings in " + (card / "data").string());

    // The name is enough, in upper case too: a single byte of content already counts as a
    // recording.
    std::ofstream(card / "data" / "REC0001.ASD") << "x";
    EXPECT_EQ(CardFolderProblem(card), std::nullopt);
}

} // namespace
