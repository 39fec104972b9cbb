// The label and serial (file system UUID) of the volume a path lies on, as udev names
// them under /dev/disk/by-label and /dev/disk/by-uuid. Empty texts when unknown.
#pragma once

#include <filesystem>
#include <string>

struct VolumeId {
    std::string label;
    std::string serial;
};

VolumeId VolumeIdOf(const std::filesystem::path& path,
                    const std::filesystem::path& diskLinks = "/dev/disk");
