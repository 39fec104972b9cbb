/*
 * Turns a list of file names into a playlist, plays it on a playback thread with a TraceOwner as
 * clock, observer and command host, and waits for the end. Bad input is refused before anything is
 * played, whereas an exceeded tag limit is reported only after the events have been written.
 */
#include "trace_run.h"

#include "command_line_paths.h"
#include "playlist.h"

#include <filesystem>

namespace {

// The files as the recording list, in the order given; they must share one folder.
bool BuildPlaylist(const std::vector<std::string>& files, SharedPlaylist& playlist,
                   std::string& error) {
    namespace fs = std::filesystem;
    std::vector<fs::path> paths;
    for (const std::string& file : files) {
        // With an error code the check returns false instead of throwing, so a path that cannot be
        // examined is not rejected here.
        std::error_code ec;
        if (fs::is_directory(file, ec)) {
            error = file + " is a folder, not a recording";
            return false;
        }
        paths.emplace_back(file);
    }
    const std::vector<fs::path> leftOut =
        ListCommandLinePaths(paths, playlist.list, playlist.cursor);
    if (!leftOut.empty()) {
        error = "the files must lie in one folder: " + leftOut.front().string() + " is not in " +
                playlist.cursor.directory;
        return false;
    }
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
        // Without a given count, the run ends after as many endings as there are files.
        options.files = static_cast<int>(files.size());
    }
    EngineState state;
    GSensorHistory history{};
    // Copied because options is moved into the owner below and the error text still needs the
    // number.
    const std::int64_t tagLimit = options.tagLimit;
    TraceDecoders decoders;
    TraceOwner owner(state, std::move(options), &out, decoders);
    PlaybackEngine engine(state, owner.Callees(), owner, history, owner);
    PlaybackThread thread;
    thread.Start(state, engine, owner.Callees(), owner, playlist);
    // The owner's flags and the stream are also used on the playback thread, so they are touched
    // here only after the join.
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
