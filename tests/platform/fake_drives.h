// A fake /sys tree and mount table for drive tests, and a fresh folder per test.
#pragma once

#include "test_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "drives.h"

namespace fake {

namespace fs = std::filesystem;

using ::TestFolder;

inline void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Block devices as sysfs shows them: dev/block/MAJ:MIN links to the device's folder; a
// partition's folder lies in its disk's and holds a "partition" file.
//   8:1   sda1      partition of a fixed disk
//   8:17  sdb1      partition of a removable USB stick (removable 1)
//   8:32  sdc       whole removable disk without partitions
//   179:1 mmcblk0p1 partition of an SD card (removable 0, device type SD)
//   179:9 mmcblk1p1 partition of built-in eMMC (device type MMC): fixed
inline fs::path MakeSysfs(const fs::path& root) {
    struct Device {
        const char* number;
        const char* disk;
        const char* partition;
        const char* removable;
        const char* type;
    };
    const Device devices[] = {
        {"8:1", "sda", "sda1", "0", ""},
        {"8:17", "sdb", "sdb1", "1", ""},
        {"8:32", "sdc", "", "1", ""},
        {"179:1", "mmcblk0", "mmcblk0p1", "0", "SD"},
        {"179:9", "mmcblk1", "mmcblk1p1", "0", "MMC"},
    };
    fs::create_directories(root / "dev" / "block");
    for (const Device& device : devices) {
        const fs::path disk = root / "devices" / "bus" / "block" / device.disk;
        WriteText(disk / "removable", std::string(device.removable) + "\n");
        if (*device.type) {
            WriteText(disk / "device" / "type", std::string(device.type) + "\n");
        }
        fs::path target = disk;
        if (*device.partition) {
            target = disk / device.partition;
            WriteText(target / "partition", "1\n");
        }
        fs::create_directory_symlink(fs::relative(target, root / "dev" / "block"),
                                     root / "dev" / "block" / device.number);
    }
    return root;
}

// One mountinfo line for the device MAJ:MIN mounted at `mountPoint` (already escaped).
inline std::string MountLine(const std::string& number, const std::string& mountPoint) {
    return "40 1 " + number + " / " + mountPoint + " rw,relatime shared:1 - vfat /dev/x rw\n";
}

} // namespace fake
