/*
 * Writes a file under a ".part" name and renames it only after every byte went out and the close
 * succeeded, and sets file times through utimensat.
 */
#include "file_output.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace asdgen {

bool WriteFileWhole(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::string temporary = path + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first so the file is closed even after a short write; buffered bytes may fail
    // only here.
    ok = std::fclose(file) == 0 && ok;
    if (ok && std::rename(temporary.c_str(), path.c_str()) == 0) {
        return true;
    }
    std::remove(temporary.c_str());
    return false;
}

bool SetModificationTime(const std::string& path, std::int64_t seconds) {
    const timespec times[2] = {{static_cast<time_t>(seconds), 0},
                               {static_cast<time_t>(seconds), 0}};
    return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

} // namespace asdgen
