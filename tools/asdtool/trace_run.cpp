#include "trace_run.h"

#include "playlist.h"

#include <filesystem>

namespace {

// The files as the recording list, in the order given; they must share one folder.
bool BuildPlaylist(const std::vector<std::string>& files, SharedPlaylist& playlist,
                   std::string& error) {
    namespace fs = std::filesystem;
    const fs::path first = fs::path(files.front()).parent_path();
    const std::string directory = first.empty() ? "." : first.string();
    for (const std::string& file : files) {
        const fs::path path(file);
        const fs::path parent = path.parent_path().empty() ? fs::path(".") : path.parent_path();
        std::error_code ec;
        if (fs::is_directory(path, ec)) {
            error = file + " is a folder, not a recording";
            return false;
        }
        if (parent != fs::path(directory) && !fs::equivalent(parent, directory, ec)) {
            error = "the files must lie in one folder: " + file + " is not in " + directory;
            return false;
        }
        RecordingEntry entry;
        entry.fileName = path.filename().string();
        playlist.list.push_back(entry);
    }
    playlist.cursor.fileCount = static_cast<int>(files.size());
    playlist.cursor.currentIndex = 0;
    playlist.cursor.directory = directory;
    return true;
}

} // namespace

bool RunTrace(const std::vector<std::string>& files, TraceOptions options, std::ostream& out,
              std::string& error) {
    SharedPlaylist playlist;
    if (files.empty() || !BuildPlaylist(files, playlist, error)) {
        return false;
    }
    if (options.files <= 0) {
        options.files = static_cast<int>(files.size());
    }
    EngineState state;
    GSensorHistory history{};
    const std::int64_t tagLimit = options.tagLimit;
    TraceDecoders decoders;
    TraceOwner owner(state, std::move(options), &out, decoders);
    PlaybackEngine engine(state, owner, owner, history, owner);
    PlaybackThread thread;
    thread.Start(state, engine, owner, owner, playlist);
    thread.Join();
    if (owner.EndedRun()) {
        out << "{\"ev\":\"stop\"}\n";
    }
    out.flush();
    if (owner.WalkTooLong()) {
        error = "the walk read more than " + std::to_string(tagLimit) + " tags";
        return false;
    }
    return true;
}
