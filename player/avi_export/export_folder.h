// Where exports go until the user picks a folder: the user's video folder (the
// home folder when the desktop names none), created when missing.
#pragma once

#include <string>

std::string DefaultExportFolder();
