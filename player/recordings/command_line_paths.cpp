#include "command_line_paths.h"

#include <system_error>

namespace fs = std::filesystem;

std::vector<std::string> ListCommandLinePaths(const std::vector<fs::path>& paths,
                                              RecordingList& list, PlaylistCursor& cursor) {
    std::vector<std::string> skipped;
    if (paths.empty()) {
        return skipped;
    }
    list.clear();
    cursor = PlaylistCursor{};
    std::error_code error;
    if (paths.size() == 1 && fs::is_directory(paths.front(), error)) {
        ListDirectory(paths.front(), list, cursor);
        return skipped;
    }
    const fs::path folder = paths.front().parent_path();
    cursor.directory = folder.empty() ? "." : folder.string();
    for (const fs::path& path : paths) {
        if (path.parent_path() != folder) {
            skipped.push_back("The file " + path.string() + " is not in the folder " +
                              cursor.directory + " of the first file and is skipped.");
            continue;
        }
        RecordingEntry entry;
        entry.fileName = path.filename().string();
        list.push_back(entry);
    }
    cursor.fileCount = static_cast<int>(list.size());
    return skipped;
}
