// The local files and folders a drag carries.
#pragma once

#include <filesystem>
#include <vector>

class QMimeData;

// The local paths of the drag's URLs, in their order; other URLs are left out.
std::vector<std::filesystem::path> DroppedPaths(const QMimeData* data);
