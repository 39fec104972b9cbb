// Reads the user's map settings file over the shipped settings.
#pragma once

#include "map_settings.h"

#include <filesystem>
#include <string>
#include <vector>

// The shipped settings with the file's lines applied. A missing file is no problem;
// one that cannot be read, or is larger than 64 KiB, leaves the shipped settings and
// adds a problem. Problems name the file and the setting, never a value.
MapSettings LoadMapSettings(const std::filesystem::path& file, std::vector<std::string>& problems);
