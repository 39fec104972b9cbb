/*
 * Builds the playlist of a folder: regular files with the recording extension and a readable
 * modification time, each joined with its event from the folder's index and then sorted. The other
 * functions find the folder to list, label an entry and move the cursor to a named one.
 */
#include "recording_list.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <optional>
#include <system_error>

#include "rec_info.h"

namespace fs = std::filesystem;

namespace {

bool HasAsdExtension(const std::string& name) {
    constexpr std::string_view extension = ".asd";
    if (name.size() < extension.size()) {
        return false;
    }
    // Only the name's characters are lowered, so the extension compared with must stay in lower
    // case.
    return std::equal(
        extension.begin(), extension.end(), name.end() - extension.size(),
        [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// The modification time of a file in local time, or nothing when it cannot be read.
std::optional<std::string> RecordTime(const fs::path& file) {
    struct stat info {};
    std::tm local{};
    if (::stat(file.c_str(), &info) != 0 || !::localtime_r(&info.st_mtime, &local)) {
        return std::nullopt;
    }
    char text[64];
    // Zero-padded fields from the largest unit down make text order the time order for four-digit
    // years. The sort in ListDirectory relies on it.
    std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

} // namespace

void ListDirectory(const fs::path& directory, RecordingList& list, PlaylistCursor& cursor) {
    cursor.fileCount = 0;
    cursor.directory = directory.string();
    CRecInfo index;
    index.Load(directory);
    list.clear();

    std::error_code error;
    // An error while reading the folder ends the loop without throwing, and the entries found so
    // far are kept.
    for (fs::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Has its own error code, so a file that cannot be examined is skipped and does not end
        // the loop.
        std::error_code kindError;
        if (!HasAsdExtension(name) || !it->is_regular_file(kindError)) {
            continue;
        }
        const std::optional<std::string> time = RecordTime(it->path());
        if (!time) {
            continue;
        }
        const RecInfoEntry event = index.Lookup(name);
        list.push_back(RecordingEntry{name, *time, event.source, event.number});
    }
    // A directory is read in no particular order; the file name settles equal times, so the same
    // folder gives the same list each time.
    std::sort(list.begin(), list.end(), [](const RecordingEntry& a, const RecordingEntry& b) {
        return a.recordTime != b.recordTime ? a.recordTime < b.recordTime : a.fileName < b.fileName;
    });
    cursor.fileCount = static_cast<int>(list.size());
}

fs::path FindCardDataDirectory(const DriveTable& drives) {
    // The "data" folder is not checked here; ListDirectory gives an empty list when it cannot be
    // read.
    if (const std::optional<Drive> card = drives.LastRemovableDrive()) {
        return card->mountPoint / "data";
    }
    return HomeFolder();
}

std::string EventLabel(const RecordingEntry& entry) {
    return CRecInfo::EventText(RecInfoEntry{entry.eventSource, entry.eventNumber});
}

bool ChooseRecording(const RecordingList& list, std::string_view fileName, PlaylistCursor& cursor) {
    if (fileName.empty()) {
        return false;
    }
    const auto found = std::find_if(list.begin(), list.end(), [&](const RecordingEntry& entry) {
        return entry.fileName == fileName;
    });
    if (found == list.end()) {
        return false;
    }
    // The index counts in the order of `list`, so it holds only until that list is refilled or
    // sorted again.
    cursor.currentIndex = static_cast<int>(found - list.begin());
    return true;
}
