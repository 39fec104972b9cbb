/*
 * Runs asdtool's card commands inside the test process and checks exit status, both output streams
 * and the files left on disk. Some tests read a generated sample card; others write a settings
 * file or a small recording of their own into the fixture's folder. A recurring rule is that a
 * refused or failed change leaves the old file byte for byte as it was. The exit codes separate
 * wrong usage from input or output that failed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "asd_builder.h"
#include "asdtool_in_process.h"
#include "commands.h"
#include "exit_codes.h"
#include "file_size_limit.h"
#include "sample_card.h"
#include "test_folder.h"

namespace {

namespace fs = std::filesystem;

// Opening an ofstream does not create folders, so the parents are made first. Binary mode keeps
// the text byte for byte, which the later comparisons with the same string rely on.
void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A recording with one GPS fix per entry.
void WriteRecording(const fs::path& file, const std::vector<asdgen::GpsFix>& fixes) {
    asdgen::AsdBuilder builder;
    for (const asdgen::GpsFix& fix : fixes) {
        builder.Gps(fix);
    }
    // A failed ASSERT in a helper returns from the helper alone; the test is marked failed but
    // carries on.
    ASSERT_TRUE(builder.Write(file.string()));
}

// A hemisphere of 0 stands for a fix without one. Date, minutes and seconds keep the defaults of
// GpsFix, so hour 9 comes out in the track as 2026-01-01T09:00:00Z.
asdgen::GpsFix Fix(const char* latitude, char latH, const char* longitude, char lonH, int hour) {
    asdgen::GpsFix fix;
    fix.latitude = latitude;
    fix.latitudeHemisphere = latH;
    fix.longitude = longitude;
    fix.longitudeHemisphere = lonH;
    fix.speed = 42;
    fix.heading = 270;
    fix.hour = hour;
    return fix;
}

// The values matter to the limit tests: USEPW is 1, so the password must not be empty, and TZ and
// DST start at 0. Tests also compare the file with this text to show that nothing was written.
const char* const kSettingsFile = "RESOLUTION : 32\nQPVAL : 4\nGSENSOR : 2\nUSEAUDIO : 0\n"
                                  "PRERECTIME : 3\nUSEPW : 1\nPW : 2580\nTZ : 0\nDST : 0\n"
                                  "SPUNIT : 0\nNUMOFVEHICLE : DEMO\nUSEGSENSOR : 1\n"
                                  "DISERASEBTN : 0\n";

class CardCommandsTest : public testing::Test {
protected:
    fs::path folder = TestFolder();
    // This is just a path: the configs folder does not exist until WriteText makes it, and the
    // missing-file test depends on that. It is built from folder, which must therefore be declared
    // first.
    fs::path settings = folder / "configs" / "basic_conf";
};

TEST_F(CardCommandsTest, TheSampleCardIsListedReadAndTracked) {
    const fs::path card = folder / "card";
    ASSERT_EQ(asdgen::WriteSampleCard(card.string()), "");
    const fs::path data = card / "data";

    const CommandRun text = Asdtool({"list", data.string()});
    ASSERT_EQ(text.status, 0) << text.err;
    std::istringstream lines(text.out);
    std::vector<std::string> labels;
    std::string name, time, label;
    // Each line is name, time and label, separated by tabs. An empty label still reads as a field
    // because its newline is found, so the first row becomes "REC00000021.asd " with a trailing
    // space.
    while (std::getline(lines, name, '\t') && std::getline(lines, time, '\t') &&
           std::getline(lines, label)) {
        labels.push_back(name + " " + label);
    }
    EXPECT_EQ(labels,
              (std::vector<std::string>{"REC00000021.asd ", "REC00000022.asd EVENT01-GSENSOR",
                                        "REC00000023.asd EVENT02-BUTTON"}));

    const CommandRun json = Asdtool({"list", "--json", data.string()});
    const auto rows = nlohmann::json::parse(json.out);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1]["name"], "REC00000022.asd");
    EXPECT_EQ(rows[1]["source"], 1);
    EXPECT_EQ(rows[1]["event"], 1);
    EXPECT_EQ(rows[1]["label"], "EVENT01-GSENSOR");
    EXPECT_LT(rows[0]["time"].get<std::string>(), rows[1]["time"].get<std::string>());

    const fs::path cardSettings = card / "configs" / "basic_conf";
    const CommandRun conf = Asdtool({"settings", cardSettings.string()});
    ASSERT_EQ(conf.status, 0) << conf.err;
    // Without changes the command prints the file exactly as it stands.
    EXPECT_EQ(conf.out, ReadAll(cardSettings));

    // The later recording is named first on purpose: the tracks must follow the order of the
    // arguments, not that of the file names.
    const CommandRun gpx =
        Asdtool({"gpx", (data / "REC00000023.asd").string(), (data / "REC00000021.asd").string()});
    ASSERT_EQ(gpx.status, 0) << gpx.err;
    EXPECT_EQ(gpx.err, "");
    EXPECT_LT(gpx.out.find("REC00000023.asd"), gpx.out.find("REC00000021.asd"));
    EXPECT_NE(gpx.out.find("<trkpt lat=\""), std::string::npos);
    EXPECT_NE(gpx.out.find("<time>2026-"), std::string::npos);
}

// Standard output that takes nothing: each command says so once and exits 1.
TEST_F(CardCommandsTest, AFailedWriteToStandardOutputExits1) {
    // A complete card gives the commands valid input, so the failure comes from the output and not
    // from what they read.
    const fs::path card = folder / "card";
    ASSERT_EQ(asdgen::WriteSampleCard(card.string()), "");
    const std::string data = (card / "data").string();
    const std::string recording = (card / "data" / "REC00000021.asd").string();
    // Each entry needs at least two items, since the failure messages below print args[1]. The
    // help text is included because it goes to standard output as well.
    const std::vector<std::vector<std::string>> commands = {
        {"list", data},
        {"list", "--json", data},
        {"settings", (card / "configs" / "basic_conf").string()},
        {"gpx", recording},
        {"info", recording},
        {"info", "--json", recording},
        {"trace", recording},
        {"events", "--json", data},
        {"events", "--csv", data},
        {"gpx", "--help"},
    };
    for (const std::vector<std::string>& args : commands) {
        const CommandRun run = AsdtoolOnAFullDevice(args);
        EXPECT_EQ(run.status, kExitBadInput) << args[0] << " " << args[1];
        // Comparing the whole of standard error, instead of searching it, is what proves that the
        // failure is reported once.
        EXPECT_EQ(run.err, "asdtool: standard output: No space left on device\n")
            << args[0] << " " << args[1];
    }
}

// gpx -o replaces the file whole: a write that fails leaves the old one as it was.
TEST_F(CardCommandsTest, GpxOutputThatCannotBeWrittenKeepsTheOldFile) {
    const fs::path recording = folder / "REC00000099.asd";
    WriteRecording(recording, {Fix("33.8688", 'S', "151.2093", 'E', 9)});
    const fs::path out = folder / "track.gpx";
    WriteText(out, "old track");
    CommandRun run;
    {
        // The limit of 100 bytes is too small for the track, so the write fails partway with "File
        // too large". The inner block ends the limit before the last run, which has to succeed.
        const FileSizeLimit disk(100);
        run = Asdtool({"gpx", recording.string(), "-o", out.string()});
    }
    EXPECT_EQ(run.status, kExitBadInput);
    EXPECT_EQ(run.err, "asdtool gpx: " + out.string() + ": File too large\n");
    EXPECT_EQ(ReadAll(out), "old track");
    // The two entries are the recording and the old track, so the failed write left no temporary
    // file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);

    // gpx does not make missing folders for its output; it reports the path and the system's
    // error.
    const fs::path nowhere = folder / "none" / "track.gpx";
    run = Asdtool({"gpx", recording.string(), "-o", nowhere.string()});
    EXPECT_EQ(run.status, kExitBadInput);
    EXPECT_EQ(run.err, "asdtool gpx: " + nowhere.string() + ": No such file or directory\n");

    // The same arguments as in the first run now replace the old track, and the southern latitude
    // becomes negative.
    run = Asdtool({"gpx", recording.string(), "-o", out.string()});
    EXPECT_EQ(run.status, kExitOk) << run.err;
    EXPECT_NE(ReadAll(out).find("<trkpt lat=\"-33.8688\""), std::string::npos);
}

TEST_F(CardCommandsTest, ListRefusesWhatIsNotAFolder) {
    EXPECT_EQ(Asdtool({"list", (folder / "none").string()}).status, kExitBadInput);
    // A folder that exists but holds no recordings is no error: the result is an empty array and
    // status 0.
    const CommandRun empty = Asdtool({"list", "--json", folder.string()});
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "[]\n");
}

TEST_F(CardCommandsTest, SettingsPrintsTheFileAndWritesChangesBack) {
    WriteText(settings, kSettingsFile);
    const CommandRun json = Asdtool({"settings", "--json", settings.string()});
    // ordered_json keeps the keys in file order. The plain json type sorts them, which would put
    // DISERASEBTN first.
    const auto object = nlohmann::ordered_json::parse(json.out);
    EXPECT_EQ(object.begin().key(), "RESOLUTION");
    EXPECT_EQ(object["QPVAL"], 4);
    // The password stays a string although it is all digits; as a number, one like 0123456789
    // would lose its leading zero.
    EXPECT_EQ(object["PW"], "2580");

    const CommandRun changed = Asdtool(
        {"settings", settings.string(), "--set", "QPVAL=3", "--set", "NUMOFVEHICLE=12 GA 3456"});
    ASSERT_EQ(changed.status, 0) << changed.err;
    // Searching for the following key as well shows that the changed line kept its place in the
    // file.
    EXPECT_NE(ReadAll(settings).find("QPVAL : 3\nGSENSOR"), std::string::npos);
    EXPECT_NE(ReadAll(settings).find("NUMOFVEHICLE : 12 GA 3456\n"), std::string::npos);
    // After a change the command prints the new contents, the same as what is now on disk.
    EXPECT_EQ(changed.out, ReadAll(settings));
}

TEST_F(CardCommandsTest, SettingsRefusesABadChangeAndWritesNothing) {
    WriteText(settings, kSettingsFile);
    // In turn: an unknown key, no equals sign, text where a number belongs, a key in the wrong
    // case, and a line break that would start a new line in the file.
    for (const char* change : {"FOO=1", "QPVAL", "TZ=x", "qpval=3", "PW=a\nb"}) {
        const CommandRun run =
            Asdtool({"settings", settings.string(), "--set", "DST=1", "--set", change});
        EXPECT_EQ(run.status, kExitUsage) << change;
        EXPECT_FALSE(run.err.empty()) << change;
        EXPECT_EQ(ReadAll(settings), kSettingsFile) << change;
    }
    // Refused before the missing file's folder would be made.
    const fs::path elsewhere = folder / "other" / "configs" / "basic_conf";
    // The folder "other" is made but "configs" inside it is not, so the last check can tell
    // whether the command created it.
    fs::create_directories(elsewhere.parent_path().parent_path());
    EXPECT_EQ(Asdtool({"settings", elsewhere.string(), "--set", "X=1"}).status, kExitUsage);
    EXPECT_FALSE(fs::exists(elsewhere.parent_path()));
}

TEST_F(CardCommandsTest, SettingsOnAMissingFileSaysSoAndCreatesNothing) {
    // The first path lacks two levels of folders and the second lacks one, and neither may be
    // created.
    for (const fs::path& missing :
         {folder / "gone" / "configs" / "basic_conf", folder / "configs" / "basic_conf"}) {
        // One run reads and the other tries to change a value. In --set=QPVAL=3 the first equals
        // sign ends the option's name and the second belongs to the change.
        for (const char* set : {"--json", "--set=QPVAL=3"}) {
            const CommandRun run = Asdtool({"settings", set, missing.string()});
            EXPECT_EQ(run.status, kExitBadInput) << missing;
            EXPECT_NE(run.err.find(missing.string() + ": no such file"), std::string::npos)
                << run.err;
            EXPECT_EQ(run.out, "");
        }
    }
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(CardCommandsTest, SettingsRefusesValuesPastTheDialogLimits) {
    WriteText(settings, kSettingsFile);
    // 300 digits fit no integer type, so this value has to be measured as text.
    const std::string longNumber(300, '7');
    // Each case is judged with all its changes in place on top of kSettingsFile. An 11-digit PW is
    // therefore refused with one message while USEPW is 1 and with another once USEPW=0 comes
    // along with it.
    const struct {
        std::vector<std::string> changes;
        const char* message;
    } cases[] = {
        {{"NUMOFVEHICLE=" + longNumber}, "NUMOFVEHICLE must be at most 30 characters"},
        {{"NUMOFVEHICLE=" + std::string(31, 'x')}, "NUMOFVEHICLE must be at most 30 characters"},
        {{"PW=" + std::string(11, '1')}, "PW must be 1 to 10 characters while USEPW is 1"},
        {{"PW="}, "PW must be 1 to 10 characters while USEPW is 1"},
        {{"USEPW=0", "PW=" + std::string(11, '1')}, "PW must be at most 10 characters"},
        {{"QPVAL=2"}, "QPVAL must be 3 to 5"},
        {{"QPVAL=6"}, "QPVAL must be 3 to 5"},
        {{"GSENSOR=4"}, "GSENSOR must be 0 to 3"},
        {{"PRERECTIME=0"}, "PRERECTIME must be 1 to 3"},
        {{"TZ=34"}, "TZ must be 0 to 33"},
        {{"TZ=-1"}, "TZ must be 0 to 33"},
        {{"USEAUDIO=2"}, "USEAUDIO must be 0 to 1"},
        {{"SPUNIT=3"}, "SPUNIT must be 0 to 2"},
        {{"TZ=23", "DST=1"}, "DST must be 0 in time zone 23 ( GMT+05:45"},
    };
    for (const auto& test : cases) {
        std::vector<std::string> args = {"settings", settings.string()};
        for (const std::string& change : test.changes) {
            // Every change gets its own --set, so a pair such as TZ=23 with DST=1 is checked as a
            // combination.
            args.insert(args.end(), {"--set", change});
        }
        const CommandRun run = Asdtool(args);
        EXPECT_EQ(run.status, kExitUsage) << test.changes[0];
        EXPECT_NE(run.err.find(test.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(ReadAll(settings), kSettingsFile) << test.changes[0];
    }
}

TEST_F(CardCommandsTest, SettingsTakesValuesAtTheLimitsAndKeepsWhatItWasNotAskedToChange) {
    // QPVAL 9 lies outside the quality list; changing another key leaves it as read.
    WriteText(settings, "RESOLUTION : 32\nQPVAL : 9\nGSENSOR : 2\nUSEAUDIO : 0\n");
    // These values sit on the limits: 30 characters for the vehicle number, 10 for the password
    // and 33 for the time zone, where DST=1 is allowed, unlike in zone 23.
    const std::string thirty(30, 'N');
    const CommandRun run =
        Asdtool({"settings", settings.string(), "--set", "NUMOFVEHICLE=" + thirty, "--set",
                 "USEPW=1", "--set", "PW=0123456789", "--set", "TZ=33", "--set", "DST=1"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string written = ReadAll(settings);
    EXPECT_NE(written.find("QPVAL : 9\n"), std::string::npos);
    // The file had no PW, TZ or DST line, so the keys must have been added.
    EXPECT_NE(written.find("PW : 0123456789\nTZ : 33\nDST : 1\n"), std::string::npos);
    EXPECT_NE(written.find("NUMOFVEHICLE : " + thirty + "\n"), std::string::npos);
}

TEST_F(CardCommandsTest, GpxLeavesOutPositionsThatAreNotDecimalDegrees) {
    const fs::path recording = folder / "REC00000099.asd";
    // Of the five fixes one becomes a track point. The second and third are counted as left out,
    // and the fourth, with hour 24, ends the reading, so the fifth is neither written nor counted;
    // hence the "2 GPS records" below.
    WriteRecording(recording, {
                                  Fix("33.8688", 'S', "151.2093", 'E', 9),
                                  Fix("3352.128", 'S', "151.2093", 'E', 9), // degrees, minutes
                                  Fix("33.8688", 0, "151.2093", 'E', 9),    // no hemisphere
                                  Fix("33.8688", 'S', "151.2093", 'E', 24), // ends the file
                                  Fix("1", 'N', "1", 'E', 9),
                              });
    WriteText(settings, kSettingsFile);
    const fs::path out = folder / "track.gpx";

    // The settings file is no recording. It is reported and makes the status nonzero, yet the
    // recording after it is still written to the output.
    const CommandRun run =
        Asdtool({"gpx", settings.string(), recording.string(), "-o", out.string()});
    EXPECT_EQ(run.status, kExitBadInput);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("basic_conf"), std::string::npos);
    EXPECT_NE(run.err.find("REC00000099.asd: 2 GPS records"), std::string::npos) << run.err;
    const std::string gpx = ReadAll(out);
    // rfind with position 0 can match at the very start alone, so this tests how the file begins.
    EXPECT_EQ(gpx.rfind("<?xml", 0), 0u);
    EXPECT_NE(gpx.find("<trkpt lat=\"-33.8688\" lon=\"151.2093\"><time>2026-01-01T09:00:00Z"
                       "</time><extensions><asd:speed>42</asd:speed><asd:heading>270"),
              std::string::npos)
        << gpx;
    // The second search starts one character after the first track point, so finding nothing means
    // there is exactly one.
    EXPECT_EQ(gpx.find("<trkpt", gpx.find("<trkpt") + 1), std::string::npos);
    EXPECT_NE(gpx.find("</gpx>\n"), std::string::npos);
}

} // namespace
