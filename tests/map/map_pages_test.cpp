// The map pages on disk: the Google page byte for byte, the Naver set (files, folders,
// bytes, script order), the OpenStreetMap set, and the choice between them.
#include "map_pages.h"
#include "map_resources.h"
#include "map_test_support.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace {

using namespace map_test;

constexpr const char* kTestHost = "http://maps.example.test";
constexpr const char* kTestKey = "KEY-OF-THE-TEST";

// Starts from the shipped settings and replaces host and keys by recognisable texts. Each Google
// key carries its own index, so the written page tells which one was chosen.
MapSettings TestSettings(MapService service) {
    MapSettings settings = ShippedMapSettings();
    settings.service = service;
    settings.googleHost = kTestHost;
    for (std::size_t i = 0; i < kGoogleKeyCount; ++i) {
        settings.googleKeys[i] = "key" + std::to_string(i);
    }
    settings.naverHost = "http://naver.example.test";
    settings.naverKey = "0123456789abcdef0123456789abcdef";
    return settings;
}

// Every file below the folder, as '/'-separated paths.
std::set<std::string> FilesBelow(const fs::path& folder) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files.insert(fs::relative(entry.path(), folder).generic_string());
        }
    }
    return files;
}

TEST(GooglePage, MatchesTheFixedTextLineByLine) {
    const std::string expected = ReadFile(fs::path(MAP_TEST_DIR) / "google_page_400x300.html");
    // Stops here if the reference text is empty, as a comparison with it would say nothing about
    // the page.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(GooglePageText(kTestHost, kTestKey, 400, 300), expected);
}

// For example 400 - 25 = 375 and 300 - 5 = 295. The last row is the smallest view tested, where
// both differences are exactly 0.
TEST(GooglePage, DivIsTheViewLess25By5) {
    for (const auto& [width, height, div] : {std::tuple{400, 300, "width: 375px; height: 295px"},
                                             std::tuple{410, 332, "width: 385px; height: 327px"},
                                             std::tuple{25, 5, "width: 0px; height: 0px"}}) {
        EXPECT_NE(GooglePageText(kTestHost, kTestKey, width, height).find(div), std::string::npos)
            << width << " x " << height;
    }
}

TEST(GooglePage, KeyIsTheTickCountModulo13) {
    // 27 is 2 * 13 + 1 and gives 1; 1000003 leaves 4. The largest 32-bit count leaves 8 only in
    // unsigned arithmetic: taken as a signed number it would be -1 and give a negative remainder.
    for (const auto& [tick, index] : {std::pair<std::uint32_t, std::size_t>{0, 0},
                                      {12, 12},
                                      {13, 0},
                                      {27, 1},
                                      {1000003, 1000003 % 13},
                                      {0xFFFFFFFFu, 8}}) {
        EXPECT_EQ(ChooseGoogleKey(tick), index) << tick;
    }
    const fs::path folder = TestFolder();
    const MapSettings settings = TestSettings(MapService::Google);
    MapPageWriter writer(folder / "data", settings);
    const fs::path page = writer.WriteChosenPage(folder, 27, 400, 300);
    EXPECT_EQ(page, folder / "data" / "googleMap.html");
    // The closing quote belongs to the search text: without it, key10, key11 and key12 would match
    // as well.
    EXPECT_NE(ReadFile(page).find("&amp;key=key1\"\n"), std::string::npos);
    EXPECT_EQ(FilesBelow(folder / "data"), std::set<std::string>{"googleMap.html"});
}

TEST(NaverPage, LocationKorSelectsTheNaverSetEvenWhenEmpty) {
    const fs::path folder = TestFolder();
    // Creates an empty file. Its presence in the folder given to WriteChosenPage is enough to
    // choose the Naver page, although the settings below ask for Google.
    std::ofstream(folder / "location.kor").close();
    const MapSettings settings = TestSettings(MapService::Google);
    MapPageWriter writer(folder / "data", settings);
    EXPECT_EQ(writer.WriteChosenPage(folder, 5, 400, 300), folder / "data" / "naver.htm");

    const std::set<std::string> expected = {"naver.htm",
                                            "lib/tmerc.js",
                                            "lib/cscs.diff",
                                            "lib/cscs.js",
                                            "lib/cscs.js.orig",
                                            "lib/geocent.js",
                                            "lib/arrow.gif",
                                            "lib/defs/UTM_K.js",
                                            "lib/defs/EPSG4139.js",
                                            "lib/defs/EPSG4181.js",
                                            "lib/defs/EPSG4302.js",
                                            "lib/defs/EPSG26591.js",
                                            "lib/defs/EPSG26912.js",
                                            "lib/defs/EPSG102757.js",
                                            "lib/defs/EPSG102758.js",
                                            "lib/defs/GOOGLE_WGS84.js",
                                            "lib/defs/KOREA_CENTER_TM_3param.js",
                                            "lib/defs/TM128_katech_3param.js",
                                            "lib/defs/TM128_katech_7param.js"};
    // Compares whole sets, so an extra file fails the test just as a lost one does. The set also
    // holds files the page itself does not load, such as lib/cscs.diff.
    EXPECT_EQ(FilesBelow(folder / "data"), expected);
    for (const std::string& file : expected) {
        // naver.htm is left out because its placeholders are filled in on writing. The other files
        // must be exact copies of the resources.
        if (file != "naver.htm") {
            EXPECT_EQ(ReadFile(folder / "data" / file),
                      ReadFile(fs::path(MAP_RESOURCES_DIR) / file))
                << file;
        }
    }
}

TEST(NaverPage, CarriesTheConfiguredHostAndKeyAndLoadsTheLibraryInOrder) {
    const MapSettings settings = TestSettings(MapService::Naver);
    const std::string page = NaverPageText(settings);
    std::string expected = ReadFile(fs::path(MAP_RESOURCES_DIR) / "naver.htm");
    // 12 and 11 are the lengths of the two placeholders, the @ signs included. If a placeholder is
    // not in the template, find gives npos and replace throws, which fails the test.
    expected.replace(expected.find("@NAVER_HOST@"), 12, "http://naver.example.test");
    expected.replace(expected.find("@NAVER_KEY@"), 11, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(page, expected);

    std::vector<std::string> scripts;
    // The delimiter re is needed because the pattern itself contains a closing bracket followed by
    // a quote, which would end a plain raw string early.
    const std::regex source(R"re(<script type="text/javascript" src="([^"]*)")re");
    for (std::sregex_iterator it(page.begin(), page.end(), source), end; it != end; ++it) {
        scripts.push_back((*it)[1]);
    }
    // Scripts run in page order, so this list fixes which file can rely on which: the definitions
    // in lib/defs come after lib/cscs.js, and the map service's script comes last.
    EXPECT_EQ(scripts, (std::vector<std::string>{
                           "lib/geocent.js", "lib/tmerc.js", "lib/cscs.js",
                           "lib/defs/GOOGLE_WGS84.js", "lib/defs/TM128_katech_3param.js",
                           "lib/defs/TM128_katech_7param.js", "lib/defs/UTM_K.js",
                           "http://naver.example.test/js/naverMap.naver?key="
                           "0123456789abcdef0123456789abcdef"}));
}

// Checks the order of the resource table itself, without sorting, so an entry added in the wrong
// place fails here. 186 is lib/arrow.gif, numbered after the DEFS files but still of type LIB.
TEST(NaverPage, LibraryIsWrittenInIdentifierOrder) {
    std::vector<int> lib, defs;
    for (const MapResource& resource : MapResources()) {
        if (resource.type == "LIB") {
            lib.push_back(resource.id);
        } else if (resource.type == "DEFS") {
            defs.push_back(resource.id);
        }
    }
    EXPECT_EQ(lib, (std::vector<int>{160, 161, 162, 163, 164, 186}));
    EXPECT_EQ(defs, (std::vector<int>{165, 166, 167, 168, 169, 170, 171, 172, 173, 174, 175, 176}));
}

TEST(OsmPage, IsTheDefaultWithLeafletAndItsSettings) {
    const fs::path folder = TestFolder();
    const MapSettings settings = ShippedMapSettings();
    MapPageWriter writer(folder / "data", settings);
    // The folder holds no location.kor, so the service from the settings decides, and the shipped
    // one is OpenStreetMap.
    EXPECT_EQ(writer.WriteChosenPage(folder, 5, 400, 300), folder / "data" / "osmMap.html");
    EXPECT_EQ(FilesBelow(folder / "data"),
              (std::set<std::string>{"osmMap.html", "osm/leaflet.js", "osm/leaflet.css",
                                     "osm/osmTrack.js", "osm/osmTrack.css", "osm/arrow.gif",
                                     "osm/osmConfig.js"}));
    EXPECT_EQ(ReadFile(folder / "data" / "osm" / "osmConfig.js"),
              "var osmConfig = {\"attribution\":\"\xC2\xA9 OpenStreetMap contributors\","
              "\"attributionUrl\":\"https://www.openstreetmap.org/copyright\","
              "\"tileUrl\":\"https://tile.openstreetmap.org/{z}/{x}/{y}.png\"};\n");
}

TEST(OsmPage, SettingsReachThePageAsJsonStrings) {
    MapSettings settings;
    settings.osmAttribution = "a \"quoted\" \\ </script> text";
    // Quotes and backslashes are escaped, while the script end tag stays as it is: the text goes
    // into osmConfig.js, a file of its own, and not into a script element of the HTML page.
    EXPECT_NE(OsmConfigText(settings).find(R"("a \"quoted\" \\ </script> text")"),
              std::string::npos);
}

TEST(PageFiles, ReplaceOldFilesWholeAndSkipWhatCannotBeWritten) {
    const fs::path folder = TestFolder();
    const fs::path page = folder / "googleMap.html";
    // A long old file, so that any part of it left behind the new text would show in the
    // comparison.
    std::ofstream(page) << std::string(10000, 'x');
    const MapSettings settings = TestSettings(MapService::Google);
    MapPageWriter(folder, settings).WriteGooglePage("k", 400, 300);
    EXPECT_EQ(ReadFile(page), GooglePageText(kTestHost, "k", 400, 300));

    // A folder that is a file: nothing is written, nothing is left behind, the path
    // comes back all the same.
    const fs::path blocked = folder / "blocked";
    std::ofstream(blocked) << "a file";
    // Callers get the path of the page even when writing failed, so the returned path does not
    // prove that the file exists.
    EXPECT_EQ(MapPageWriter(blocked, settings).WriteChosenPage(folder, 0, 400, 300),
              blocked / "googleMap.html");
    EXPECT_EQ(ReadFile(blocked), "a file");
    EXPECT_EQ(FilesBelow(folder), (std::set<std::string>{"googleMap.html", "blocked"}));

    // The result is 0 on success and -1 on failure. The two failures below differ in cause: an
    // identifier that is not among the resources, and a target whose parent is a file and not a
    // folder.
    EXPECT_EQ(MapPageWriter::WriteResourceFile(186, "LIB", folder / "arrow.gif"), 0);
    EXPECT_EQ(ReadFile(folder / "arrow.gif"),
              ReadFile(fs::path(MAP_RESOURCES_DIR) / "lib" / "arrow.gif"));
    EXPECT_EQ(MapPageWriter::WriteResourceFile(999, "LIB", folder / "none"), -1);
    EXPECT_EQ(MapPageWriter::WriteResourceFile(186, "LIB", blocked / "arrow.gif"), -1);
}

} // namespace
