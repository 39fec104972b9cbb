#include "volume_id.h"

#include <sys/stat.h>

#include <cstdlib>

namespace {

// udev writes a blank and other bytes of a label as "\x20"-style escapes.
std::string Unescaped(const std::string& name) {
    std::string text;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x') {
            text += static_cast<char>(std::strtol(name.substr(i + 2, 2).c_str(), nullptr, 16));
            i += 3;
        } else {
            text += name[i];
        }
    }
    return text;
}

// The name of the link in `folder` that leads to the block device `device`.
std::string LinkTo(const std::filesystem::path& folder, dev_t device) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        struct stat target {};
        if (::stat(entry.path().c_str(), &target) == 0 && S_ISBLK(target.st_mode) &&
            target.st_rdev == device) {
            return Unescaped(entry.path().filename().string());
        }
    }
    return {};
}

} // namespace

VolumeId VolumeIdOf(const std::filesystem::path& path, const std::filesystem::path& diskLinks) {
    struct stat file {};
    if (::stat(path.c_str(), &file) != 0) {
        return {};
    }
    return {LinkTo(diskLinks / "by-label", file.st_dev),
            LinkTo(diskLinks / "by-uuid", file.st_dev)};
}
