// The playlist named by the paths given on the command line, for the player and asdtool
// trace alike. No Qt.
#pragma once

#include "recording_list.h"

#include <filesystem>
#include <string>
#include <vector>

// Replaces `list` and `cursor` with what `paths` name: a single folder lists its recordings
// in record-time order (see ListDirectory); files play in the order given, from the first
// file's folder ("." for a bare name). A file lies in that folder when its own folder has
// the same name or is the same folder on disk ("a.asd" and "./b.asd", a link to it); the
// files that do not are left out and returned, in the order given. No paths leave `list`
// and `cursor` untouched.
std::vector<std::filesystem::path>
ListCommandLinePaths(const std::vector<std::filesystem::path>& paths, RecordingList& list,
                     PlaylistCursor& cursor);

// "No recordings in <folder>": what the player says of a folder with nothing to play.
std::string NoRecordingsMessage(const std::string& directory);

// What the player tells the user about a file left out of the folder `directory`.
std::string LeftOutMessage(const std::filesystem::path& file, const std::string& directory);
