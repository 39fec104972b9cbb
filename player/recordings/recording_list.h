// The recordings of one folder, as the recording browser lists them and the playlist plays
// them. Nothing here is shared between threads by itself: whoever hands a list or cursor to
// the playback thread guards it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "drives.h"

struct RecordingEntry {
    std::string fileName;   // with extension, without folder
    std::string recordTime; // "%d-%02d-%02d %02d:%02d:%02d": modification time, local time
    int eventSource = 0;    // 1 G-sensor, 0 button
    int eventNumber = 0;    // 0..127, 0 none

    bool operator==(const RecordingEntry&) const = default;
};

// In record-time order (equal times by file name).
using RecordingList = std::vector<RecordingEntry>;

struct PlaylistCursor {
    int fileCount = 0;     // the number of entries of the RecordingList
    int currentIndex = 0;  // where playback starts, then the entry playing
    std::string directory; // the folder the RecordingList was read from
};

// Lists the "*.asd" files of `directory` (the extension in any letter case) into `list` in
// record-time order, each labelled from the folder's recorder index; sets the cursor's file
// count and directory and leaves its current index. A folder that cannot be read gives an
// empty list.
void ListDirectory(const std::filesystem::path& directory, RecordingList& list,
                   PlaylistCursor& cursor);

// The card's data folder: "data" on the last removable drive, or the user's home folder when
// there is no removable drive.
std::filesystem::path FindCardDataDirectory(const DriveTable& drives);

// The event label of an entry ("EVENT03-GSENSOR"), empty without an event.
std::string EventLabel(const RecordingEntry& entry);

// A double-click on the row named `fileName`: the cursor's current index becomes the place of
// the first entry of that name (exact comparison). Returns false, changing nothing, for an
// empty name (a click below the rows) or a name that is not listed.
bool ChooseRecording(const RecordingList& list, std::string_view fileName, PlaylistCursor& cursor);
