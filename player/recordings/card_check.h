// Why a card folder named on the command line has nothing to play. No Qt.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

// "<folder> does not exist" for a card folder or its "data" folder that does not exist,
// "No recordings in <data folder>" for a data folder without recordings; nothing when
// there is something to play.
std::optional<std::string> CardFolderProblem(const std::filesystem::path& cardRoot);
