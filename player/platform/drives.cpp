/*
 * Builds a sorted list of mount points, each marked removable or fixed, and answers which of them
 * a path lies on. FromMountInfo takes the mounts from ParseMountInfo and asks sysfs for the kind
 * of each; ForCard makes a list of one. Paths asked about go through Normal before they are
 * compared, so both sides have the same form. The constructor sorts the list, and
 * LastRemovableDrive relies on that order.
 */
#include "drives.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>

#include "mount_info.h"

namespace fs = std::filesystem;

namespace {

// A path such as /media/card/ has an empty file name, and its parent is /media/card. The root also
// has an empty file name but no relative part, so it stays "/".
fs::path WithoutTrailingSeparator(const fs::path& path) {
    return !path.has_filename() && path.has_relative_path() ? path.parent_path() : path;
}

// An absolute path without ".", ".." or a trailing separator, symbolic links resolved where
// the path exists.
fs::path Normal(const fs::path& path) {
    std::error_code error;
    fs::path normal = fs::weakly_canonical(path, error);
    // Where links cannot be resolved, the path is only made absolute and tidied as text.
    if (error) {
        normal = fs::absolute(path, error).lexically_normal();
    }
    return WithoutTrailingSeparator(normal);
}

// Compares whole path components, not characters, so /media/card holds /media/card/a but not
// /media/card2.
bool Contains(const fs::path& mountPoint, const fs::path& path) {
    auto [mount, inner] =
        std::mismatch(mountPoint.begin(), mountPoint.end(), path.begin(), path.end());
    return mount == mountPoint.end();
}

std::string FirstWord(const fs::path& file) {
    std::ifstream in(file);
    std::string word;
    in >> word;
    return word;
}

bool IsRemovableDevice(const fs::path& sysfsRoot, unsigned major, unsigned minor) {
    if (major == 0) {
        return false;
    }
    std::error_code error;
    const fs::path device = fs::canonical(
        sysfsRoot / "dev" / "block" / (std::to_string(major) + ":" + std::to_string(minor)), error);
    if (error) {
        return false;
    }
    // A partition's folder in sysfs lies inside its disk's folder, and the removable and
    // device/type entries are read from the disk.
    const fs::path disk = fs::exists(device / "partition", error) ? device.parent_path() : device;
    return FirstWord(disk / "removable") == "1" || FirstWord(disk / "device" / "type") == "SD";
}

} // namespace

DriveTable::DriveTable(std::vector<Drive> drives) : m_drives(std::move(drives)) {
    // Compares the raw text, since path's own order goes component by component: it would put /a/b
    // before /a-b, while by bytes '-' comes before '/'.
    std::sort(m_drives.begin(), m_drives.end(), [](const Drive& a, const Drive& b) {
        return a.mountPoint.native() < b.mountPoint.native();
    });
}

DriveTable DriveTable::FromSystem() {
    std::ifstream in("/proc/self/mountinfo");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return FromMountInfo(text, "/sys");
}

DriveTable DriveTable::FromMountInfo(std::string_view mountInfo, const fs::path& sysfsRoot) {
    // A later mount on the same point hides the earlier one.
    std::map<fs::path, DriveType> byMountPoint;
    for (const MountInfoEntry& entry : ParseMountInfo(mountInfo)) {
        // Assigning through the key lets a later line overwrite the earlier one; the trailing
        // separator goes first so both spellings share a key.
        byMountPoint[WithoutTrailingSeparator(fs::path(entry.mountPoint).lexically_normal())] =
            IsRemovableDevice(sysfsRoot, entry.major, entry.minor) ? DriveType::Removable
                                                                   : DriveType::Fixed;
    }
    std::vector<Drive> drives;
    for (const auto& [mountPoint, type] : byMountPoint) {
        drives.push_back(Drive{mountPoint, type});
    }
    return DriveTable(std::move(drives));
}

DriveTable DriveTable::ForCard(const fs::path& cardRoot) {
    return DriveTable({Drive{Normal(cardRoot), DriveType::Removable}});
}

std::vector<Drive> DriveTable::RemovableDrives() const {
    std::vector<Drive> removable;
    std::copy_if(m_drives.begin(), m_drives.end(), std::back_inserter(removable),
                 [](const Drive& drive) { return drive.type == DriveType::Removable; });
    return removable;
}

std::optional<Drive> DriveTable::LastRemovableDrive() const {
    const auto removable = RemovableDrives();
    if (removable.empty()) {
        return std::nullopt;
    }
    return removable.back();
}

std::optional<Drive> DriveTable::DriveOf(const fs::path& path) const {
    const fs::path normal = Normal(path);
    std::optional<Drive> best;
    for (const Drive& drive : m_drives) {
        // The mount point with more components wins: for /media/card/x, "/" has one and
        // /media/card has three, so the card is chosen whatever the list order.
        if (Contains(drive.mountPoint, normal) &&
            (!best || std::distance(drive.mountPoint.begin(), drive.mountPoint.end()) >
                          std::distance(best->mountPoint.begin(), best->mountPoint.end()))) {
            best = drive;
        }
    }
    return best;
}

bool DriveTable::IsRemovableRoot(const fs::path& path) const {
    const auto drive = DriveOf(path);
    return drive && drive->type == DriveType::Removable && drive->mountPoint == Normal(path);
}

fs::path HomeFolder() {
    // An empty HOME counts as unset; the user database is asked next.
    if (const char* home = std::getenv("HOME"); home && *home) {
        return home;
    }
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) {
        return user->pw_dir;
    }
    return "/";
}
