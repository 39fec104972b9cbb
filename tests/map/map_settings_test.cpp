// The map settings file: the shipped values, lines that are refused without naming
// their value, and files that cannot be read.
#include "map_settings.h"
#include "map_settings_file.h"
#include "map_test_support.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

// 86 characters is the length the settings accept for a Google key. The content does not matter to
// these tests.
const std::string kGoodKey(86, 'A');

TEST(MapSettings, ShippedValuesAreCompleteAndSelectOsm) {
    const MapSettings settings = ShippedMapSettings();
    EXPECT_EQ(settings.service, MapService::Osm);
    // The shipped keys must have the same lengths that ApplyMapSettings demands of keys in a file:
    // 86 characters for Google and 32 for Naver.
    for (const std::string& key : settings.googleKeys) {
        EXPECT_EQ(key.size(), 86u);
    }
    EXPECT_EQ(settings.naverKey.size(), 32u);
    EXPECT_EQ(settings.osmTileUrl, "https://tile.openstreetmap.org/{z}/{x}/{y}.png");
    EXPECT_FALSE(settings.googleHost.empty());
    EXPECT_FALSE(settings.naverHost.empty());
}

TEST(MapSettings, ReadsNamesAndValuesAroundSpacesAndComments) {
    MapSettings settings;
    // One text covers the forms a hand-edited file may have: a comment, an empty line, leading
    // spaces, no spaces around the sign, a Windows line end, tabs, and a last line without a
    // newline. 12 is the highest key index.
    const auto problems = ApplyMapSettings("# comment\n\n  map_service=google \r\n"
                                           "google_key_12 = " +
                                               kGoodKey +
                                               "\n"
                                               "naver_key\t=\t0123456789abcdef0123456789abcdef",
                                           settings);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(settings.service, MapService::Google);
    EXPECT_EQ(settings.googleKeys[12], kGoodKey);
    EXPECT_EQ(settings.naverKey, "0123456789abcdef0123456789abcdef");
}

TEST(MapSettings, RefusesWrongFormsKeepingTheOldValueAndNamingNoValue) {
    // The expected problem gives line and setting name but not the refused value, so a mistyped
    // key does not end up in a message. The rows sit close to the limits: 85 characters is one too
    // few, 85 and a plus sign has the right length but a character outside the URL-safe alphabet,
    // and index 13 is one past the last key.
    const struct {
        std::string line;
        std::string problem;
    } cases[] = {
        {"google_key_0 = " + std::string(85, 'A'),
         "line 1: google_key_0 is not 86 URL-safe Base64 characters"},
        {"google_key_1 = " + std::string(85, 'A') + "+",
         "line 1: google_key_1 is not 86 URL-safe Base64 characters"},
        {"google_key_13 = " + kGoodKey, "line 1: unknown setting google_key_13"},
        {"google_key_01x = " + kGoodKey, "line 1: unknown setting google_key_01x"},
        {"naver_key = 0123456789ABCDEF0123456789ABCDEF",
         "line 1: naver_key is not 32 lower-case hexadecimal digits"},
        {"google_host = javascript:alert(1)",
         "line 1: google_host is not an http or https host address"},
        {"naver_host = http://x\"><script>",
         "line 1: naver_host is not an http or https host address"},
        {"google_host = http://maps.example/path",
         "line 1: google_host is not an http or https host address"},
        {"osm_tile_url = https://tiles.example/{z}/{x}.png",
         "line 1: osm_tile_url is not an http or https address with {z}, {x} and {y}"},
        {"osm_tile_url = https://t.example/{z}/{x}/{y}.png\"",
         "line 1: osm_tile_url is not an http or https address with {z}, {x} and {y}"},
        {"osm_attribution_url = file:///etc/passwd",
         "line 1: osm_attribution_url is not an http or https address"},
        {"osm_attribution = ", "line 1: osm_attribution is not a line of up to 300 characters"},
        {"map_service = bing", "line 1: map_service is not osm, google or naver"},
        {"just words", "line 1: not a \"name = value\" line"},
    };
    for (const auto& c : cases) {
        MapSettings settings = ShippedMapSettings();
        const MapSettings before = settings;
        const auto problems = ApplyMapSettings(c.line, settings);
        ASSERT_EQ(problems.size(), 1u) << c.line;
        EXPECT_EQ(problems[0], c.problem);
        EXPECT_EQ(settings.googleKeys, before.googleKeys);
        EXPECT_EQ(settings.naverKey, before.naverKey);
        EXPECT_EQ(settings.googleHost, before.googleHost);
        EXPECT_EQ(settings.osmTileUrl, before.osmTileUrl);
        EXPECT_EQ(settings.service, before.service);
    }
}

TEST(MapSettings, CountsLinesAndGoesOnAfterAProblem) {
    MapSettings settings;
    const auto problems =
        ApplyMapSettings("map_service = osm\nbad\n\nmap_service = naver\ncolour = red", settings);
    EXPECT_EQ(problems, (std::vector<std::string>{"line 2: not a \"name = value\" line",
                                                  "line 5: unknown setting colour"}));
    EXPECT_EQ(settings.service, MapService::Naver);
}

} // namespace

TEST(MapSettingsFile, MissingIsFineOtherProblemsKeepTheShippedValues) {
    const fs::path folder = map_test::TestFolder();
    std::vector<std::string> problems;
    // A file that does not exist is the normal case and gives the shipped values without a
    // problem.
    EXPECT_EQ(LoadMapSettings(folder / "none.conf", problems).osmTileUrl,
              ShippedMapSettings().osmTileUrl);
    EXPECT_TRUE(problems.empty());

    std::ofstream(folder / "map.conf") << "map_service = google\nnaver_key = 12\n";
    // The good first line takes effect although the second is refused. The problem is the one
    // ApplyMapSettings reports, with the path of the file put in front.
    EXPECT_EQ(LoadMapSettings(folder / "map.conf", problems).service, MapService::Google);
    EXPECT_EQ(problems, (std::vector<std::string>{
                            (folder / "map.conf").string() +
                            ": line 2: naver_key is not 32 lower-case hexadecimal digits"}));

    for (const auto& [name, problem] :
         {std::pair<const char*, const char*>{"big.conf", ": larger than 64 KiB, not read"},
          {"folder.conf", ": cannot be read"}}) {
        if (std::string(name) == "big.conf") {
            // 21 bytes for the first line and 70000 more are above the limit of 65536. That first
            // line is valid by itself, so getting Osm back proves that no part of the file was
            // applied.
            std::ofstream(folder / name) << "map_service = google\n" << std::string(70000, '#');
        } else {
            // A folder in place of the file: it exists, so it does not count as the harmless case
            // of no file, and it has to be reported.
            fs::create_directories(folder / name);
        }
        // Emptied for each file, so that the count below covers this load alone.
        problems.clear();
        EXPECT_EQ(LoadMapSettings(folder / name, problems).service, MapService::Osm) << name;
        ASSERT_EQ(problems.size(), 1u) << name;
        EXPECT_EQ(problems[0].substr(0, (folder / name).string().size()), (folder / name).string());
        EXPECT_NE(problems[0].find(problem), std::string::npos) << problems[0];
    }
}
