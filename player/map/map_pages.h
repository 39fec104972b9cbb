// The map pages, written below the player's data folder once per run: the Google page
// built line by line, the Naver page with its coordinate library, or the OpenStreetMap
// page with Leaflet. Each writer returns the path of the page for the browser to open;
// a file that cannot be written is skipped, and the path is returned all the same.
#pragma once

#include "map_settings.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

inline constexpr const char* kLocationKorName = "location.kor";
inline constexpr const char* kGooglePageName = "googleMap.html";
inline constexpr const char* kNaverPageName = "naver.htm";
inline constexpr const char* kOsmPageName = "osmMap.html";

// "location.kor" in the current directory selects the Naver page; otherwise the
// configured service.
MapService ChooseMapService(const std::filesystem::path& currentDirectory, MapService configured);

// The Google key for this run: the millisecond tick count modulo 13.
std::size_t ChooseGoogleKey(std::uint32_t tickCount);

// The Google page for a browser view of the given size: the map's div is 25 pixels
// narrower and 5 pixels lower than the view.
std::string GooglePageText(std::string_view host, std::string_view key, int viewWidth,
                           int viewHeight);
// The stored Naver page with the configured script host and key.
std::string NaverPageText(const MapSettings& settings);
// The OpenStreetMap page's settings script, osm/osmConfig.js.
std::string OsmConfigText(const MapSettings& settings);

class MapPageWriter {
public:
    MapPageWriter(std::filesystem::path folder, const MapSettings& settings);

    // Chooses the page as ChooseMapService says and writes it.
    std::filesystem::path WriteChosenPage(const std::filesystem::path& currentDirectory,
                                          std::uint32_t tickCount, int viewWidth, int viewHeight);

    std::filesystem::path WriteGooglePage(std::string_view key, int viewWidth, int viewHeight);
    std::filesystem::path WriteNaverPage();
    std::filesystem::path WriteOsmPage();

    // Copies one stored resource to a file, replacing it whole. 0, or -1 when there is
    // no such resource or the file cannot be written.
    static int WriteResourceFile(int id, std::string_view type, const std::filesystem::path& path);

private:
    void WriteResources(std::string_view type);

    std::filesystem::path m_folder;
    const MapSettings& m_settings;
};
