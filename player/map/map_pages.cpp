/*
 * Turns the map settings into files that the browser can open. WriteChosenPage makes the folder,
 * picks the service and calls one of three writers. The Google page is composed in code, the Naver
 * page is a stored text with its marks filled in, and the OpenStreetMap page is copied as stored,
 * with its settings in a generated script. Other stored files go through WriteResources, which
 * takes each relative path from the resource table.
 */
#include "map_pages.h"

#include "atomic_file.h"
#include "map_resources.h"

#include <nlohmann/json.hpp>
#include <span>

namespace fs = std::filesystem;

namespace {

// Taken off the view's size for the Google map's div: a view of 410 x 332 gives a div of 385 x
// 327.
constexpr int kDivWidthMargin = 25;
constexpr int kDivHeightMargin = 5;
// Both marks must match the stored Naver page character for character, or they stay in the page as
// they are.
constexpr std::string_view kNaverHostMark = "@NAVER_HOST@";
constexpr std::string_view kNaverKeyMark = "@NAVER_KEY@";

// The whole file or, on failure, the old one: a reader never sees a part.
bool WriteWhole(const fs::path& path, std::span<const std::uint8_t> bytes) {
    // ReplaceFile's result tests true on failure, hence the negation.
    return !ReplaceFile(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

bool WriteWhole(const fs::path& path, std::string_view text) {
    return !ReplaceFile(path, text);
}

void ReplaceAll(std::string& text, std::string_view mark, std::string_view value) {
    // The search resumes behind the inserted value, so a value that itself contains the mark is
    // not replaced again and the loop ends. An empty value simply removes the mark.
    for (auto at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + value.size())) {
        text.replace(at, mark.size(), value);
    }
}

void MakeDirectory(const fs::path& path) {
    // The error is dropped because a folder that could not be made shows up again when the files
    // in it are written.
    std::error_code ignored;
    fs::create_directories(path, ignored);
}

} // namespace

MapService ChooseMapService(const fs::path& currentDirectory, MapService configured) {
    std::error_code error;
    // Only the file's existence counts, not its content. With the error argument a failed check
    // does not throw but yields false, and so the configured service.
    return fs::exists(currentDirectory / kLocationKorName, error) ? MapService::Naver : configured;
}

std::size_t ChooseGoogleKey(std::uint32_t tickCount) {
    // The remainder is 0 to 12, a valid index into googleKeys whatever the tick count: 1000 gives
    // 12.
    return tickCount % kGoogleKeyCount;
}

std::string GooglePageText(std::string_view host, std::string_view key, int viewWidth,
                           int viewHeight) {
    // Host and key go into the script address unescaped, so they rely on the character checks made
    // when the settings are read. MapMarking must keep its name and argument order, latitude
    // first, because the map window calls it so.
    const std::string lines[] = {
        R"L(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Strict//EN")L",
        R"L("http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd">)L",
        R"L(<html xmlns="http://www.w3.org/1999/xhtml">)L",
        R"L(<head>)L",
        R"L(<meta http-equiv="content-type" content="text/html; charset=utf-8"/>)L",
        R"L(<title>Google Maps JavaScript API Example</title>)L",
        R"L(<script src=")L" + std::string(host) +
            "/maps?file=api&amp;v=2&amp;key=" + std::string(key) + R"L(")L",
        R"L(type="text/javascript"></script>)L",
        R"L(<script type="text/javascript">)L",
        R"L(var map;)L",
        R"L(var marker;)L",
        R"L(function load() {)L",
        R"L(if (GBrowserIsCompatible()) {)L",
        R"L(map = new GMap2(document.getElementById("map"));)L",
        R"L(map.addControl(new GSmallMapControl());)L",
        R"L(map.addControl(new GMapTypeControl());)L",
        R"L(map.setCenter(new GLatLng(37.4419, -122.1419), 16);)L",
        R"L(marker = new GMarker(new GLatLng(37.4419, -122.1419));)L",
        R"L(map.addOverlay(marker);)L",
        R"L(var x= map.getMapTypes();)L",
        R"L(map.setMapType(x[1]);)L",
        R"L(})L",
        R"L(})L",
        R"L(function MapMarking(dx, dy) {)L",
        R"L(var point = new GLatLng(dx, dy);)L",
        R"L(map.setCenter(point);)L",
        R"L(marker.setPoint(point);)L",
        R"L(})L",
        R"L(</script>)L",
        R"L(</head>)L",
        R"L(<body style="margin:0px 0px 0px 0px" onload="load()" onunload="GUnload()">)L",
        R"L(<div id="map" style="width: )L" + std::to_string(viewWidth - kDivWidthMargin) +
            "px; height: " + std::to_string(viewHeight - kDivHeightMargin) + R"L(px"></div>)L",
        R"L(</body></html>)L",
    };
    std::string page;
    for (const std::string& line : lines) {
        // The line break and leading space also separate the script tag's src and type attributes,
        // which stand on two lines.
        page += ' ' + line + '\n';
    }
    return page;
}

std::string NaverPageText(const MapSettings& settings) {
    const MapResource* stored = FindMapResource("NAVER", kNaverPageId);
    if (stored == nullptr) {
        return {};
    }
    // A copy, because the stored bytes are constant and the marks are replaced in place.
    std::string page(reinterpret_cast<const char*>(stored->bytes.data()), stored->bytes.size());
    ReplaceAll(page, kNaverHostMark, settings.naverHost);
    ReplaceAll(page, kNaverKeyMark, settings.naverKey);
    return page;
}

std::string OsmConfigText(const MapSettings& settings) {
    const nlohmann::json config = {
        {"tileUrl", settings.osmTileUrl},
        {"attribution", settings.osmAttribution},
        {"attributionUrl", settings.osmAttributionUrl},
    };
    // JSON is also a valid script expression, and dump escapes quotes in the values. The
    // attribution may hold bytes that are not valid UTF-8; the replace handler substitutes them
    // where the default would throw.
    return "var osmConfig = " +
           config.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ";\n";
}

MapPageWriter::MapPageWriter(fs::path folder, const MapSettings& settings)
    : m_folder(std::move(folder)), m_settings(settings) {}

fs::path MapPageWriter::WriteChosenPage(const fs::path& currentDirectory, std::uint32_t tickCount,
                                        int viewWidth, int viewHeight) {
    MakeDirectory(m_folder);
    switch (ChooseMapService(currentDirectory, m_settings.service)) {
    case MapService::Naver:
        return WriteNaverPage();
    case MapService::Google:
        return WriteGooglePage(m_settings.googleKeys[ChooseGoogleKey(tickCount)], viewWidth,
                               viewHeight);
    case MapService::Osm:
        // Leaves the switch for the common return below, which gives the function a result on
        // every path.
        break;
    }
    return WriteOsmPage();
}

fs::path MapPageWriter::WriteGooglePage(std::string_view key, int viewWidth, int viewHeight) {
    const fs::path page = m_folder / kGooglePageName;
    WriteWhole(page, GooglePageText(m_settings.googleHost, key, viewWidth, viewHeight));
    return page;
}

fs::path MapPageWriter::WriteNaverPage() {
    const fs::path page = m_folder / kNaverPageName;
    WriteWhole(page, NaverPageText(m_settings));
    // WriteResources makes no folders itself, so each folder is made before the files of its type
    // are copied.
    MakeDirectory(m_folder / "lib");
    WriteResources("LIB");
    MakeDirectory(m_folder / "lib" / "defs");
    WriteResources("DEFS");
    return page;
}

fs::path MapPageWriter::WriteOsmPage() {
    MakeDirectory(m_folder / "osm");
    // The page itself comes with these resources; only its settings script is generated.
    WriteResources("OSM");
    WriteWhole(m_folder / "osm" / "osmConfig.js", OsmConfigText(m_settings));
    return m_folder / kOsmPageName;
}

int MapPageWriter::WriteResourceFile(int id, std::string_view type, const fs::path& path) {
    const MapResource* resource = FindMapResource(type, id);
    // The null test comes first, so a missing resource is never dereferenced.
    return resource != nullptr && WriteWhole(path, resource->bytes) ? 0 : -1;
}

// The resources of one type, in the table's order (identifier order within a type).
void MapPageWriter::WriteResources(std::string_view type) {
    for (const MapResource& resource : MapResources()) {
        if (resource.type == type) {
            // The result is not used, so one failed file does not stop the rest. The bytes are
            // looked up again by type and identifier, so that pair must be unique in the table.
            WriteResourceFile(resource.id, type, m_folder / fs::path(resource.path));
        }
    }
}
