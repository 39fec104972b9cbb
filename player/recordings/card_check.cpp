/*
 * Checks a card from its root inward and returns the first problem as text, or nothing when its
 * data folder lists at least one recording.
 */
#include "card_check.h"

#include "command_line_paths.h"
#include "recording_list.h"

#include <system_error>

namespace fs = std::filesystem;

std::optional<std::string> CardFolderProblem(const fs::path& cardRoot) {
    std::error_code error;
    if (!fs::is_directory(cardRoot, error)) {
        return cardRoot.string() + " does not exist";
    }
    const fs::path data = cardRoot / "data";
    if (!fs::is_directory(data, error)) {
        return data.string() + " does not exist";
    }
    // Filled only for this check and then dropped, so no list in use changes.
    RecordingList list;
    PlaylistCursor cursor;
    ListDirectory(data, list, cursor);
    if (list.empty()) {
        return NoRecordingsMessage(data.string());
    }
    return std::nullopt;
}
