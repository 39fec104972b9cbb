// The map pages' stored files: the Naver page, the coordinate library and its
// definition files, the OpenStreetMap page with Leaflet, and the shipped map settings,
// built into the program from player/resources/map.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

struct MapResource {
    std::string_view type; // "NAVER", "LIB", "DEFS", "OSM" or "CONF"
    int id;
    std::string_view path; // where it goes below the map folder, '/'-separated
    std::span<const std::uint8_t> bytes;
};

extern const MapResource kMapResourceTable[];
extern const std::size_t kMapResourceCount;

inline std::span<const MapResource> MapResources() {
    return {kMapResourceTable, kMapResourceCount};
}

// The resource of that type and identifier, or null.
const MapResource* FindMapResource(std::string_view type, int id);

// Identifiers of the resources the writers use by name.
inline constexpr int kNaverPageId = 189;
inline constexpr int kShippedSettingsId = 1;
