// The map settings file: any text applies without a crash, and every value it keeps
// has the form the pages rely on.
#include "map_settings.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MapSettings settings = ShippedMapSettings();
    ApplyMapSettings({reinterpret_cast<const char*>(data), size}, settings);
    for (const std::string& key : settings.googleKeys) {
        if (key.size() != 86) {
            std::abort();
        }
    }
    for (const std::string_view text : {settings.googleHost, settings.naverHost,
                                        settings.osmTileUrl, settings.osmAttributionUrl}) {
        if (text.find_first_of("\"'<>\\ ") != std::string_view::npos) {
            std::abort();
        }
    }
    return 0;
}
