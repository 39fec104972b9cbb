// The computer's drives: the mounted file systems, each removable (a card or stick) or fixed,
// ordered by mount point (byte order), so that "the last removable drive" is the removable
// mount point that sorts last. The card of a path is the mount the path lies on.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

enum class DriveType { Fixed, Removable };

struct Drive {
    std::filesystem::path mountPoint;
    DriveType type = DriveType::Fixed;
};

class DriveTable {
public:
    // The mounts of this process, from /proc/self/mountinfo and /sys.
    static DriveTable FromSystem();
    // The mounts of a mountinfo text, their kinds looked up below `sysfsRoot` (a /sys tree):
    // removable when the block device or its disk has removable 1, or the disk is an SD card.
    static DriveTable FromMountInfo(std::string_view mountInfo,
                                    const std::filesystem::path& sysfsRoot);
    // A single removable drive at `cardRoot`: a card folder named on the command line.
    static DriveTable ForCard(const std::filesystem::path& cardRoot);

    const std::vector<Drive>& Drives() const { return m_drives; }
    std::vector<Drive> RemovableDrives() const;
    std::optional<Drive> LastRemovableDrive() const;
    // The drive whose mount point holds `path` most closely; none when no drive holds it.
    std::optional<Drive> DriveOf(const std::filesystem::path& path) const;
    // True when `path` is the mount point of a removable drive.
    bool IsRemovableRoot(const std::filesystem::path& path) const;

private:
    explicit DriveTable(std::vector<Drive> drives);

    std::vector<Drive> m_drives;
};

// The user's home folder: where the drive search falls back to when no card is present.
std::filesystem::path HomeFolder();
