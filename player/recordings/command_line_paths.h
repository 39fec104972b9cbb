// The playlist named by the paths given on the command line. No Qt.
#pragma once

#include "recording_list.h"

#include <filesystem>
#include <string>
#include <vector>

// Replaces `list` and `cursor` with what `paths` name: a single folder lists its recordings
// in record-time order (see ListDirectory); files play in the order given, from the first
// file's folder ("." for a bare name). A file in another folder is left out; the result
// holds one message for each file left out. No paths leave `list` and `cursor` untouched.
std::vector<std::string> ListCommandLinePaths(const std::vector<std::filesystem::path>& paths,
                                              RecordingList& list, PlaylistCursor& cursor);
