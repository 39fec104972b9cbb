/*
 * Opens, closes and deletes the AVI files of the cameras a request chooses. OpenWriters finds one
 * base name free for the chosen files, then has OpenOne open each and record its path in
 * m_openedFiles. After a normal export CloseChosen closes the writers and gathers their failures.
 * CloseAndDelete instead removes the recorded files, so the list must hold only paths this start
 * created.
 */
#include "export_writers.h"

#include <filesystem>
#include <optional>

namespace {

constexpr int kRear = 0;
constexpr int kFront = 1;

// Numbered names tried after the base itself before the export gives up.
constexpr int kMaxNameNumber = 999;

std::string FilePath(const AviExportRequest& request, const std::string& baseName,
                     const char* suffix) {
    return (std::filesystem::path(request.outputDirectory) / (baseName + suffix)).string();
}

bool Exists(const std::string& path) {
    // A path that cannot be checked counts as existing, so it is never opened over; a plain "not
    // found" leaves the error code clear.
    std::error_code unknown;
    return std::filesystem::exists(path, unknown) || unknown;
}

// The base name, or with " (N)" added, for which none of the chosen files exists yet.
std::optional<std::string> FreeBaseName(const AviExportRequest& request,
                                        const std::string& baseName) {
    // Number 1 is the bare name. Both cameras share the number: if only "trip_rear.avi" exists and
    // both are chosen, the pair becomes "trip (2)_front.avi" and "trip (2)_rear.avi".
    for (int number = 1; number <= kMaxNameNumber; ++number) {
        const std::string base =
            number == 1 ? baseName : baseName + " (" + std::to_string(number) + ")";
        const bool taken = (request.frontVideo == 1 && Exists(FilePath(request, base, "_front.avi"))) ||
                           (request.rearVideo == 1 && Exists(FilePath(request, base, "_rear.avi")));
        if (!taken) {
            return base;
        }
    }
    return std::nullopt;
}

} // namespace

int ExportWriters::OpenWriters(const AviExportRequest& request, const std::string& baseName,
                               UserPrompts& prompts, const FrameBitmapInfo& bitmap) {
    m_openedFiles.clear();
    const std::optional<std::string> base = FreeBaseName(request, baseName);
    // Running out of names counts as 1, like a file that cannot be opened: no writer is touched
    // and no message is shown.
    int result = base ? 0 : 1;
    if (result == 0 && request.frontVideo == 1) {
        result = OpenOne(m_writers[kFront], FilePath(request, *base, "_front.avi"), bitmap);
    }
    if (result == 0 && request.rearVideo == 1) {
        result = OpenOne(m_writers[kRear], FilePath(request, *base, "_rear.avi"), bitmap);
    }
    if (result == 0) {
        return 0;
    }
    if (result == 2) {
        prompts.ShowMessage(kEncoderMessage, "Information");
    }
    return -1;
}

std::vector<ExportFailure> ExportWriters::CloseChosen(const AviExportRequest& request) {
    std::vector<ExportFailure> failures;
    const auto close = [&failures](CAviWriter& writer) {
        if (const std::error_code error = writer.Close()) {
            failures.push_back({writer.FileName(), error});
        }
    };
    // Rear failures come before front ones here, while FileNames lists front first, so the two
    // lists cannot be matched by index.
    if (request.rearVideo == 1) {
        close(m_writers[kRear]);
    }
    if (request.frontVideo == 1) {
        close(m_writers[kFront]);
    }
    return failures;
}

std::int64_t ExportWriters::FramesWritten(const AviExportRequest& request) const {
    return (request.rearVideo == 1 ? m_writers[kRear].FramesWritten() : 0) +
           (request.frontVideo == 1 ? m_writers[kFront].FramesWritten() : 0);
}

void ExportWriters::CloseAndDelete() {
    for (CAviWriter& writer : m_writers) {
        writer.Close();
    }
    for (const std::string& path : m_openedFiles) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    // With the list emptied, a second call deletes nothing.
    m_openedFiles.clear();
}

int ExportWriters::OpenOne(CAviWriter& writer, const std::string& path,
                           const FrameBitmapInfo& bitmap) {
    // Open truncates, so the path is checked once more just before it.
    if (Exists(path) || writer.Open(path) != 1) {
        return 1;
    }
    // Recorded before the streams are created, so that a file whose streams fail is still deleted
    // by CloseAndDelete.
    m_openedFiles.push_back(path);
    return writer.CreateStreams(bitmap, kExportRate);
}

std::vector<std::string> ExportWriters::FileNames(const AviExportRequest& request) const {
    std::vector<std::string> names;
    if (request.frontVideo == 1) {
        names.push_back(m_writers[kFront].FileName());
    }
    if (request.rearVideo == 1) {
        names.push_back(m_writers[kRear].FileName());
    }
    return names;
}
