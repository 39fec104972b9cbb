// asdtool events over the sample card: the JSON keys and CSV columns, files that cannot
// be read, the thresholds of player.conf and of the command line.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "asdtool_in_process.h"
#include "exit_codes.h"
#include "sample_card.h"
#include "test_folder.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh sample card and no player.conf, so a threshold set by one test cannot
// change which events another one sees.
class EventsCommandTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(asdgen::WriteSampleCard(card.string()), "");
        // Removes the whole player folder, not only the file, so XDG_CONFIG_HOME has to be set and
        // point to a scratch place: a null from getenv must not reach fs::path.
        fs::remove_all(ConfigFile().parent_path());
    }
    static fs::path ConfigFile() {
        return fs::path(std::getenv("XDG_CONFIG_HOME")) / "player" / "player.conf";
    }

    // The three paths are initialised in the order they are declared, each from the one before, so
    // they cannot be reordered.
    fs::path folder = TestFolder();
    fs::path card = folder / "card";
    std::string data = (card / "data").string();
};

TEST_F(EventsCommandTest, JsonListsEveryEventWithItsKeys) {
    const std::string missing = (card / "missing.asd").string();
    // The unreadable path comes first: the run reports it and ends with kExitBadInput, yet still
    // prints the rows of the folder after it.
    const CommandRun run = Asdtool({"events", "--json", missing, data});
    EXPECT_EQ(run.status, kExitBadInput);
    EXPECT_EQ(run.err, "asdtool events: " + missing + ": cannot open: No such file or directory\n");
    // ordered_json keeps the keys in the order they were printed; plain json would sort them and
    // hide a changed order.
    const auto rows = nlohmann::ordered_json::parse(run.out);
    std::vector<std::string> seen;
    for (const auto& row : rows) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : row.items()) {
            keys.push_back(key);
        }
        EXPECT_EQ(keys, (std::vector<std::string>{"file", "offset_ms", "time", "kind", "value",
                                                  "text", "position"}));
        seen.push_back(fs::path(row["file"].get<std::string>()).filename().string() + " " +
                       row["kind"].get<std::string>() + " " + row["value"].dump());
    }
    // The second recording: the bump, the lock by the G-sensor at it, the hard brake;
    // the third: the lock by the button at its start.
    EXPECT_EQ(seen, (std::vector<std::string>{"REC00000022.asd impact 2.4",
                                              "REC00000022.asd index 1",
                                              "REC00000022.asd braking 0.453",
                                              "REC00000023.asd index 2"}));
    EXPECT_EQ(rows[0]["file"], data + "/REC00000022.asd"); // the folder as given, the name
    EXPECT_EQ(rows[0]["offset_ms"], 9899);
    // The offset counts from the start of the recording: 08:31:00.000 plus 9899 ms is
    // 08:31:09.899.
    EXPECT_EQ(rows[0]["time"], "2026-03-14 08:31:09.899");
    EXPECT_EQ(rows[3]["offset_ms"], 0);
    EXPECT_EQ(rows[3]["time"], "2026-03-14 08:32:00.000");
    EXPECT_EQ(rows[3]["position"], 1);
    EXPECT_NE(rows[0]["text"].get<std::string>().find("sampled about every 330 ms"),
              std::string::npos);
}

TEST_F(EventsCommandTest, CsvHasAHeaderRowAndQuotesWhatNeedsIt) {
    // The comma and the quotes in the folder name both force the file field to be quoted, with the
    // inner quotes doubled.
    const fs::path odd = folder / "a, \"b\"";
    fs::create_directories(odd);
    fs::copy_file(card / "data" / "REC00000022.asd", odd / "REC00000022.asd");
    const CommandRun run = Asdtool({"events", "--csv", (odd / "REC00000022.asd").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "file,offset_ms,time,kind,value,text,position");
    std::getline(lines, line);
    // Cuts off the test folder's path, which differs between machines. The text field is quoted
    // for its comma, while impact and 2.4 stand bare.
    EXPECT_EQ(line.substr(line.find("a, ")),
              "a, \"\"b\"\"/REC00000022.asd\",9899,2026-03-14 08:31:09.899,impact,2.4,\"Peak "
              "sampled G 2.40 g above gravity; the G sensor is sampled about every 330 ms, so "
              "the peak of a short impact may have been higher\",298");
    EXPECT_EQ(line.front(), '"');
    // Starts at 1 because the first event row has already been read above.
    int rows = 1;
    while (std::getline(lines, line)) {
        ++rows;
    }
    EXPECT_EQ(rows, 2); // the impact and the braking: no index beside the copy
}

TEST_F(EventsCommandTest, ThresholdsComeFromPlayerConfThenTheCommandLine) {
    const std::string recording = data + "/REC00000022.asd";
    // Returns the kinds in printed order, each followed by a space.
    auto kinds = [&](std::vector<std::string> args) {
        args.insert(args.begin(), "events");
        args.push_back(recording);
        const CommandRun run = Asdtool(args);
        EXPECT_EQ(run.status, 0) << run.err;
        std::string out;
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);) {
            // The kind is the third tab-separated column. In "x\t9.8\timpact\t2.4" the second tab
            // is at 5, so kind is 6, the next tab is at 12, and six characters are taken.
            const std::size_t kind = line.find('\t', line.find('\t') + 1) + 1;
            out += line.substr(kind, line.find('\t', kind) - kind) + " ";
        }
        return out;
    };
    EXPECT_EQ(kinds({}), "impact index braking ");
    // Both limits lie just above the sample's values, 0.453 and 2.4, so both events go; the index
    // entry has no threshold and stays.
    EXPECT_EQ(kinds({"--threshold", "braking=0.5", "--threshold", "impact=2.5"}), "index ");

    fs::create_directories(ConfigFile().parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next run reads it. 0.46 is above 0.453 and drops the braking.
    std::ofstream(ConfigFile()) << "volume=50\n[events]\npreset=truck\nbraking=0.46\n";
    EXPECT_EQ(kinds({}), "impact index ");
    // 0.45 from the command line overrides the file's 0.46, so the braking at 0.453 is back.
    EXPECT_EQ(kinds({"--threshold", "braking=0.45"}), "impact index braking ");

    // In turn: no value, a kind that takes no threshold, a negative number.
    for (const char* bad : {"braking", "index=1", "braking=-1"}) {
        EXPECT_EQ(Asdtool({"events", "--threshold", bad, recording}).status, kExitUsage) << bad;
    }
    EXPECT_EQ(Asdtool({"events", "--json", "--csv", recording}).status, kExitUsage);
}

} // namespace
