#include "export_run.h"

#include "atomic_file.h"
#include "capture_stamp.h"
#include "export_job.h"
#include "export_owner.h"
#include "playback_engine.h"
#include "recording_walk.h"
#include "stop_on_signals.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace {

// The capture time the player's front window would show at slider position `from`:
// the last front frame the file holds at positions 1 to from + 1 (the frame a seek to
// `from` shows and those before it), else the first front frame, else the first frame
// of either camera. A frame longer than the reader holds takes a position but shows nothing.
class BaseTimeFinder : public asd::RecordingVisitor {
public:
    explicit BaseTimeFinder(int from) : m_from(from) {}
    void OnFrame(const asd::WalkFrame& frame) override {
        const bool atOrBeforeStart = std::int64_t{frame.position} <= std::int64_t{m_from} + 1;
        m_pastStart = !atOrBeforeStart;
        if (frame.jpeg == nullptr) {
            return;
        }
        const CaptureTime time{frame.header.seconds, frame.header.microseconds};
        if (!m_any) {
            m_any = time;
        }
        if (frame.header.channel == 1 && (atOrBeforeStart || !m_front)) {
            m_front = time;
        }
    }
    // Nothing later changes the answer once a front frame is found past the start.
    bool Finished() const override { return m_pastStart && m_front; }
    std::optional<CaptureTime> Time() const { return m_front ? m_front : m_any; }

private:
    int m_from;
    bool m_pastStart = false;
    std::optional<CaptureTime> m_front;
    std::optional<CaptureTime> m_any;
};

bool FindBaseName(const ExportOptions& options, std::string& baseName, std::string& error) {
    BaseTimeFinder finder(options.from);
    if (!asd::WalkRecording(options.file, finder, error)) {
        return false;
    }
    const std::optional<CaptureTime> time = finder.Time();
    if (!time) {
        error = "holds no video";
        return false;
    }
    baseName = CaptureStamp(time->seconds, time->microseconds);
    return true;
}

// Makes a folder and the missing ones above it; those it made are removed again on
// destruction when they are empty (the export failed and deleted its files).
class MadeFolders {
public:
    MadeFolders(const std::filesystem::path& folder, std::error_code& error) {
        std::error_code missing;
        for (std::filesystem::path p = WithoutTrailingSeparator(folder);
             !p.empty() && !std::filesystem::exists(p, missing); p = p.parent_path()) {
            m_made.push_back(p);
            if (p == p.parent_path()) {
                break; // a root
            }
        }
        std::filesystem::create_directories(folder, error);
    }
    ~MadeFolders() {
        std::error_code notEmpty;
        for (const std::filesystem::path& folder : m_made) { // the innermost first
            if (!std::filesystem::remove(folder, notEmpty)) {
                break;
            }
        }
    }
    MadeFolders(const MadeFolders&) = delete;
    MadeFolders& operator=(const MadeFolders&) = delete;

private:
    // "a/b/" names the folder "a/b", whose parent is "a" (the parent of "a/b/" is "a/b").
    static std::filesystem::path WithoutTrailingSeparator(const std::filesystem::path& folder) {
        const std::filesystem::path normal = folder.lexically_normal();
        return normal.has_filename() || normal == normal.root_path() ? normal
                                                                     : normal.parent_path();
    }

    std::vector<std::filesystem::path> m_made;
};

bool WriteGpx(const std::string& aviPath, const ExportOwner& owner, const std::string& name,
              std::vector<std::string>& files) {
    GpxTrack track;
    track.name = name;
    track.speedUnit = owner.SpeedUnit();
    track.points = owner.Track();
    const std::string path = std::filesystem::path(aviPath).replace_extension(".gpx").string();
    if (ReplaceFile(path, GpxDocument({track}))) {
        return false;
    }
    files.push_back(path);
    return true;
}

} // namespace

bool RunExport(const ExportOptions& options, UserPrompts& prompts,
               const std::function<void(int)>& progress, ExportResult& result) {
    std::string baseName;
    if (!FindBaseName(options, baseName, result.error)) {
        return false;
    }
    // Made only once the recording is known to be one, so a mistyped file name leaves
    // no folder behind; and made folders go again when the export leaves them empty.
    std::error_code error;
    const MadeFolders folders(options.request.outputDirectory, error);
    if (error) {
        result.error = std::string("cannot make the folder ") + options.request.outputDirectory +
                       ": " + error.message();
        return false;
    }
    // From here on SIGINT and SIGTERM stop the export: the files are closed, not cut.
    EngineState state;
    state.running = 1;
    const StopOnSignals stop(&state.running);
    ExportJob job(state, {});
    if (!job.Start(options.request, baseName, prompts)) {
        result.error =
            std::string("the AVI files cannot be written in ") + options.request.outputDirectory;
        return false;
    }
    if (options.from > 0) { // a seek to the start position first, then play on
        state.seekTarget = options.from;
        state.savedState = PlayerState::Playing;
        state.state = PlayerState::SeekRequested;
    }
    ExportOwner owner(state, job.Writers(), prompts, progress, options.password);
    GSensorHistory history{};
    PlaybackEngine engine(state, owner.Callees(), owner, history);
    const int played = engine.PlayFile(options.file.c_str());

    job.Stop();
    result.failures = job.Status().failures;
    result.seconds = state.exportSecondsReported;
    result.signal = stop.Signal();
    if (played != 0 || job.FramesWritten() == 0) {
        job.DeleteFiles();
        if (played != 0) {
            result.error = "could not be played";
        } else if (!result.failures.empty()) {
            const ExportFailure& first = result.failures.front();
            result.error = "cannot write " + first.path + ": " + first.error.message();
        } else if (result.signal != 0) {
            result.error = "interrupted before a frame was written";
        } else {
            result.error = "has no frame to export from position " + std::to_string(options.from);
        }
        result.failures.clear();
        return false;
    }
    const std::string name = std::filesystem::path(options.file).filename().string();
    for (const std::string& avi : job.FileNames()) {
        const bool failed = std::ranges::any_of(
            result.failures, [&avi](const ExportFailure& failure) { return failure.path == avi; });
        if (failed) {
            continue;
        }
        result.files.push_back(avi);
        if (options.gpx && !WriteGpx(avi, owner, name, result.files)) {
            prompts.ShowMessage("cannot write the GPX track beside " + avi, "Error");
        }
    }
    return true;
}
