// The map settings: which page the map window shows, the map services' script hosts,
// their API keys and the OpenStreetMap tile address. Read from a per-user file of
// "name = value" lines over the shipped values. Keys are secrets: no message names a
// value, and nothing here shows or logs one.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

enum class MapService { Google, Naver, Osm };

inline constexpr std::size_t kGoogleKeyCount = 13;

struct MapSettings {
    MapService service = MapService::Osm;
    std::string googleHost;
    std::array<std::string, kGoogleKeyCount> googleKeys;
    std::string naverHost;
    std::string naverKey;
    std::string osmTileUrl;
    std::string osmAttribution;
    std::string osmAttributionUrl;
};

// Applies the lines of `text` to `settings`. A line that is blank or starts with '#' is
// skipped; an unknown name or a value of the wrong form leaves the setting as it was
// and adds one problem, "line N: ...", that names the setting but not the value.
std::vector<std::string> ApplyMapSettings(std::string_view text, MapSettings& settings);

// The settings shipped with the player.
MapSettings ShippedMapSettings();
