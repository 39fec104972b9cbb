#include "atomic_file.h"

#include "last_system_error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

std::error_code WriteAll(int fd, std::string_view contents, const WriteFunction& write) {
    while (!contents.empty()) {
        const ssize_t written = write(fd, contents.data(), contents.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            return LastSystemError();
        }
        if (written == 0) { // no progress and no reason given
            return std::make_error_code(std::errc::io_error);
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

// The new file takes the old one's permissions, or rw-r--r-- when there was none. File systems
// without permissions (FAT cards) refuse the change, which does not matter.
void CopyMode(int fd, const std::filesystem::path& path) {
    struct stat old {};
    const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    (void)::fchmod(fd, mode);
}

// Makes the rename itself durable; a folder that cannot be opened or synced loses nothing.
void SyncDirectory(const std::filesystem::path& directory) {
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::error_code ReplaceFile(const std::filesystem::path& path, std::string_view contents,
                            const WriteFunction& write) {
    std::string temporary = path.string() + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return LastSystemError();
    }
    CopyMode(fd, path);
    std::error_code error = WriteAll(fd, contents, write);
    if (!error && ::fsync(fd) != 0) {
        error = LastSystemError();
    }
    if (::close(fd) != 0 && !error) {
        error = LastSystemError();
    }
    if (!error && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = LastSystemError();
    }
    if (error) {
        ::unlink(temporary.c_str());
        return error;
    }
    SyncDirectory(path.parent_path());
    return {};
}
