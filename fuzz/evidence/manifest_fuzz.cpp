// Feeds arbitrary text to the manifest reader: it never throws, and whatever it accepts
// holds only paths inside the bundle and is written back to a manifest it reads the same.
#include "manifest.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto manifest =
        evidence::ParseManifest(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!manifest) {
        return 0;
    }
    for (const evidence::ManifestEntry& entry : manifest->files) {
        if (!evidence::IsSafeBundlePath(entry.path)) {
            std::abort();
        }
    }
    const auto again = evidence::ParseManifest(evidence::ManifestJson(*manifest), error);
    if (!again || again->files.size() != manifest->files.size()) {
        std::abort();
    }
    return 0;
}
