/*
 * Walks a bundle folder and lists its content files in a stable order, both for writing the
 * manifest and for finding files it does not list.
 */
#include "bundle_files.h"

#include "bundle_layout.h"
#include "custody_log.h"

#include <algorithm>

namespace evidence {

std::vector<std::filesystem::path> ContentFiles(const std::filesystem::path& bundle) {
    const std::filesystem::path own[] = {kManifestName, kSignatureName, kPublicKeyName,
                                         kCustodyLogName};
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // Does not follow links to folders, so it ends on any tree.
    for (auto it = std::filesystem::recursive_directory_iterator(bundle, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_directory() && !it->is_symlink()) {
            continue;
        }
        const std::filesystem::path relative = it->path().lexically_relative(bundle);
        // The whole relative path is compared, so the names are left out just at the top level:
        // "reports/manifest.json" is still content.
        if (std::find(std::begin(own), std::end(own), relative) == std::end(own)) {
            files.push_back(relative);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace evidence
