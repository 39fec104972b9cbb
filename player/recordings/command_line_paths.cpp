/*
 * Turns the paths of a command line into a playlist. A lone folder is handed to ListDirectory,
 * while files are appended one by one and compared with the folder of the first.
 */
#include "command_line_paths.h"

#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path FolderOf(const fs::path& file) {
    const fs::path folder = file.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code error; // a folder that is not there is only the same by name
    return a == b || fs::equivalent(a, b, error);
}

} // namespace

std::vector<fs::path> ListCommandLinePaths(const std::vector<fs::path>& paths, RecordingList& list,
                                           PlaylistCursor& cursor) {
    std::vector<fs::path> leftOut;
    if (paths.empty()) {
        return leftOut;
    }
    list.clear();
    cursor = PlaylistCursor{};
    std::error_code error;
    // With the error_code form a path that cannot be examined counts as no folder and goes on to
    // the file branch instead of throwing.
    if (paths.size() == 1 && fs::is_directory(paths.front(), error)) {
        ListDirectory(paths.front(), list, cursor);
        return leftOut;
    }
    const fs::path folder = FolderOf(paths.front());
    cursor.directory = folder.string();
    for (const fs::path& path : paths) {
        if (!SameFolder(FolderOf(path), folder)) {
            leftOut.push_back(path);
            continue;
        }
        // Only the name is filled in; the record time stays empty and the event stays 0/0.
        RecordingEntry entry;
        entry.fileName = path.filename().string();
        list.push_back(entry);
    }
    // The first path matches its own folder by name, so the count is at least 1 and the current
    // index 0 is valid.
    cursor.fileCount = static_cast<int>(list.size());
    return leftOut;
}

std::string NoRecordingsMessage(const std::string& directory) {
    return "No recordings in " + directory;
}

std::string LeftOutMessage(const fs::path& file, const std::string& directory) {
    return "The file " + file.string() + " is not in the folder " + directory +
           " of the first file and is skipped.";
}
