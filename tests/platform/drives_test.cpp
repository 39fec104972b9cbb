/*
 * Checks how mount table text becomes a table of drives, and how that table answers which drive is
 * removable and which one holds a path. Most tests write mount lines with MountLine, and the
 * fixture's Table joins them with a fake sysfs tree, so results don't depend on the machine. The
 * last test alone reads the running system, and so asks only for a root mount.
 */
#include <gtest/gtest.h>

#include "drives.h"
#include "fake_drives.h"
#include "mount_info.h"

namespace {

namespace fs = std::filesystem;

class DrivesTest : public testing::Test {
protected:
    DriveTable Table(const std::string& mountInfo) {
        return DriveTable::FromMountInfo(mountInfo, sysfs);
    }

    // Must stay declared before sysfs: members are initialised in declaration order, and the tree
    // is built inside this folder.
    fs::path folder = fake::TestFolder();
    fs::path sysfs = fake::MakeSysfs(folder / "sys");
};

TEST(MountInfoTest, ReadsDeviceAndUnescapedMountPointAndSkipsMalformedLines) {
    // Two of the five lines are malformed: "garbage" has no fields and "8:x" has no numeric minor.
    // The last line lacks a newline and still counts, which leaves three entries.
    const auto entries = ParseMountInfo("22 1 8:1 / / rw shared:1 - ext4 /dev/sda1 rw\n"
                                        "garbage\n"
                                        "23 22 8:x / /bad rw - ext4 /dev/sda2 rw\n"
                                        "24 22 8:17 / /media/My\\040Card\\134x rw - vfat s rw\n"
                                        "25 22 0:5 / /proc rw - proc proc rw");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].mountPoint, "/");
    EXPECT_EQ(entries[1].major, 8u);
    EXPECT_EQ(entries[1].minor, 17u);
    // Mountinfo writes special characters as octal escapes: \040 is a space and \134 a backslash.
    EXPECT_EQ(entries[1].mountPoint, "/media/My Card\\x");
    EXPECT_EQ(entries[2].major, 0u);
}

TEST_F(DrivesTest, TellsRemovableFromFixedBySysfs) {
    struct Case {
        const char* number;
        DriveType type;
    } cases[] = {
        {"8:1", DriveType::Fixed},      {"8:17", DriveType::Removable},
        {"8:32", DriveType::Removable}, {"179:1", DriveType::Removable},
        {"179:9", DriveType::Fixed},    {"0:42", DriveType::Fixed},
        {"259:3", DriveType::Fixed}, // not in sysfs
    };
    // 179:1 is removable by its device type SD although its removable file says 0. 0:42 and 259:3
    // have no entry in the fake tree and fall back to Fixed.
    for (const Case& c : cases) {
        const DriveTable table = Table(fake::MountLine(c.number, "/mnt/x"));
        ASSERT_EQ(table.Drives().size(), 1u) << c.number;
        EXPECT_EQ(table.Drives()[0].type, c.type) << c.number;
    }
}

TEST_F(DrivesTest, LastRemovableDriveIsTheOneWhoseMountPointSortsLast) {
    // G is mounted before E, so the expected order comes from sorting. /srv/zzz sorts after both
    // but lies on the fixed disk and must not be chosen.
    const DriveTable table =
        Table(fake::MountLine("8:1", "/") + fake::MountLine("179:1", "/media/user/G") +
              fake::MountLine("8:17", "/media/user/E") + fake::MountLine("8:1", "/srv/zzz"));
    ASSERT_EQ(table.RemovableDrives().size(), 2u);
    EXPECT_EQ(table.RemovableDrives()[0].mountPoint, "/media/user/E");
    EXPECT_EQ(table.LastRemovableDrive()->mountPoint, "/media/user/G");

    EXPECT_FALSE(Table(fake::MountLine("8:1", "/")).LastRemovableDrive());
}

TEST_F(DrivesTest, ALaterMountOnTheSamePointHidesTheEarlierOne) {
    // The trailing slash on the second mount must not make it a different mount point.
    const DriveTable table =
        Table(fake::MountLine("8:17", "/media/card") + fake::MountLine("8:1", "/media/card/"));
    ASSERT_EQ(table.Drives().size(), 1u);
    EXPECT_EQ(table.Drives()[0].type, DriveType::Fixed);
}

TEST_F(DrivesTest, TheDriveOfAPathIsTheDeepestMountHoldingIt) {
    const DriveTable table = Table(fake::MountLine("8:1", "/") + fake::MountLine("8:17", "/m/a") +
                                   fake::MountLine("8:32", "/m/a/b"));
    struct Case {
        const char* path;
        const char* mountPoint;
    } cases[] = {
        {"/home/user/videos", "/"},   {"/m/a", "/m/a"},
        {"/m/a/data/x.asd", "/m/a"},  {"/m/ab", "/"},
        {"/m/a/b/configs", "/m/a/b"}, {"/m/a/b/../c", "/m/a"},
    };
    // Mount points match by whole path components, so /m/ab is not under /m/a, and ".." is
    // resolved first: /m/a/b/../c is /m/a/c.
    for (const Case& c : cases) {
        EXPECT_EQ(table.DriveOf(c.path)->mountPoint, c.mountPoint) << c.path;
    }
    EXPECT_TRUE(table.IsRemovableRoot("/m/a/"));
    EXPECT_FALSE(table.IsRemovableRoot("/m/a/data"));
    // The root is a mount point, but of a fixed drive.
    EXPECT_FALSE(table.IsRemovableRoot("/"));
}

TEST_F(DrivesTest, ACardFolderIsTheOnlyDriveAndHoldsOnlyItsOwnPaths) {
    const fs::path card = folder / "card";
    fs::create_directories(card / "data");
    // The ".." shows that the card's path is made canonical before it becomes the mount point.
    const DriveTable table = DriveTable::ForCard(card / "data" / "..");
    EXPECT_EQ(table.LastRemovableDrive()->mountPoint, fs::canonical(card));
    EXPECT_TRUE(table.IsRemovableRoot(card));
    EXPECT_EQ(table.DriveOf(card / "data")->mountPoint, fs::canonical(card));
    // With a card folder there is no root mount to fall back on, so a path outside it has no
    // drive.
    EXPECT_FALSE(table.DriveOf(card.parent_path()));
}

TEST(SystemDrivesTest, TheRunningSystemHasARootMount) {
    const DriveTable table = DriveTable::FromSystem();
    ASSERT_TRUE(table.DriveOf("/"));
}

} // namespace
