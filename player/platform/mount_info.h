// The lines of /proc/self/mountinfo that the drive layer needs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct MountInfoEntry {
    unsigned major = 0; // device numbers of the mounted file system; major 0 is a virtual one
    unsigned minor = 0;
    std::string mountPoint; // with the kernel's octal escapes (\040 for a blank) undone
};

// Parses the text of a mountinfo file in its order; lines that do not have the kernel's form
// are left out.
std::vector<MountInfoEntry> ParseMountInfo(std::string_view text);
