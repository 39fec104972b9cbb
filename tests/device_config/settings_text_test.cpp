/*
 * Tests the conversion between DeviceSettings and the text of the settings file. ParseSettings()
 * goes by line position and is lenient: it ignores the keys, keeps a field whose number does not
 * parse and stops at a line without a colon. SetFileValue() takes one field by its description and
 * is strict, refusing a value without changing anything. FormatSettings() writes the thirteen
 * lines, and the round trips tie the directions together.
 */
#include <gtest/gtest.h>

#include <climits>

#include "settings_text.h"

namespace {

using namespace std::literals;

// Must agree with FullSettings() field by field; QPVAL 5 there is qualityIndex 2, because the file
// holds the index plus 3.
const char* const kFullFile = "RESOLUTION : 33\n"
                              "QPVAL : 5\n"
                              "GSENSOR : 0\n"
                              "USEAUDIO : 1\n"
                              "PRERECTIME : 1\n"
                              "USEPW : 1\n"
                              "PW : secret\n"
                              "TZ : 21\n"
                              "DST : 1\n"
                              "SPUNIT : 2\n"
                              "NUMOFVEHICLE : 12 GA 3456\n"
                              "USEGSENSOR : 0\n"
                              "DISERASEBTN : 1\n";

DeviceSettings FullSettings() {
    DeviceSettings s;
    s.resolution = 33;
    s.qualityIndex = 2;
    s.gsensor = 0;
    s.useAudio = 1;
    s.preRecTime = 1;
    s.usePassword = 1;
    s.password = "secret";
    s.timeZone = 21;
    s.daylightSaving = 1;
    s.speedUnit = 2;
    s.vehicleNumber = "12 GA 3456";
    s.useGSensor = 0;
    s.disableEraseButton = 1;
    return s;
}

TEST(SettingsTextTest, WritesTheThirteenLinesAndReadsThemBack) {
    EXPECT_EQ(FormatSettings(FullSettings()), kFullFile);
    DeviceSettings read;
    ParseSettings(kFullFile, read);
    EXPECT_EQ(read, FullSettings());

    DeviceSettings high;
    // The file value 3 becomes index 0 and must be written back as 3, not as 0.
    ParseSettings("R : 1\nQPVAL : 3\n", high);
    EXPECT_EQ(high.qualityIndex, 0);
    EXPECT_NE(FormatSettings(high).find("QPVAL : 3\n"), std::string::npos);
}

// Reads `text` over settings whose every field differs from the defaults, to show which
// fields the text set and which it left.
struct ParseCase {
    const char* name;
    // A view with an explicit length, made with the sv suffix, because one case contains a NUL
    // byte at which a plain C string would end.
    std::string_view text;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*expect)(const DeviceSettings&);
};

const ParseCase kParseCases[] = {
    {"keys are not checked", "A : 1\nB : 4\nWHATEVER : 1\n"sv,
     [](const DeviceSettings& s) {
         EXPECT_EQ(s.qualityIndex, 1);
         EXPECT_EQ(s.gsensor, 1);
         EXPECT_EQ(s.useAudio, 1); // not reached: keeps what it held
     }},
    {"a line without a colon ends the reading", "R : 1\nQPVAL 4\nGSENSOR : 0\n"sv,
     [](const DeviceSettings& s) {
         EXPECT_EQ(s.resolution, 1);
         EXPECT_EQ(s.qualityIndex, 2);
         // The third line is well formed, but reading ended at the second, so the preset 3
         // remains.
         EXPECT_EQ(s.gsensor, 3);
     }},
    {"a number that does not parse keeps its field", "R : x1\nQ : -2147483647\nG :  -7zz\n"sv,
     [](const DeviceSettings& s) {
         EXPECT_EQ(s.resolution, 99);
         // Subtracting 3 from -2147483647 would give -2147483650, below the smallest 32-bit int.
         EXPECT_EQ(s.qualityIndex, 2); // held value would leave the int range
         // Leading spaces are skipped and the trailing letters ignored, so "  -7zz" still gives
         // -7.
         EXPECT_EQ(s.gsensor, -7);
     }},
    {"an empty password", "1:1\n2:4\n3:1\n4:1\n5:1\n6:0\nPW : \n"sv,
     [](const DeviceSettings& s) { EXPECT_EQ(s.password, ""); }},
    {"text two characters after the colon", "1:1\n2:4\n3:1\n4:1\n5:1\n6:0\nPW :\n7:1\n"sv,
     [](const DeviceSettings& s) {
         // The text would begin two characters after the colon, which is already past the line
         // feed. The password must be empty and the next line must still be read as the time zone.
         EXPECT_EQ(s.password, "");
         EXPECT_EQ(s.timeZone, 1);
     }},
    {"carriage return before the line feed", "1:1\n2:4\n3:1\n4:1\n5:1\n6:0\nPW : ab\r\n"sv,
     [](const DeviceSettings& s) { EXPECT_EQ(s.password, "ab"); }},
    {"a last line without line feed keeps its last character",
     "1:1\n2:4\n3:1\n4:1\n5:1\n6:0\n7: p\n8:1\n9:1\n10:1\nNUMOFVEHICLE : 12 GA"sv,
     [](const DeviceSettings& s) { EXPECT_EQ(s.vehicleNumber, "12 GA"); }},
    {"a text stops at a NUL byte", "1:1\n2:4\n3:1\n4:1\n5:1\n6:0\nPW : ab\0cd\n7:5\n"sv,
     [](const DeviceSettings& s) {
         EXPECT_EQ(s.password, "ab");
         // Only the password ends at the NUL; the rest of that line is skipped and the next one is
         // read normally.
         EXPECT_EQ(s.timeZone, 5);
     }},
};

TEST(SettingsTextTest, ReadsByPositionWithTheReaderRules) {
    for (const ParseCase& c : kParseCases) {
        SCOPED_TRACE(c.name);
        DeviceSettings s;
        // These presets make an untouched field distinguishable from one that was set.
        s.resolution = 99;
        s.qualityIndex = 2;
        s.gsensor = 3;
        s.useAudio = 1;
        s.password = "old";
        s.timeZone = 33;
        ParseSettings(c.text, s);
        c.expect(s);
    }
}

TEST(SettingsTextTest, ALineLongerThanTheReaderTakesIsReadInPieces) {
    // The second piece of the long first line is read as the QPVAL line.
    const std::string text = "R : 7" + std::string(kSettingsLineMax - 5, ' ') + ": 8\n";
    // "R : 7" is five characters, so the padding brings the first piece to exactly
    // kSettingsLineMax. The second piece is ": 8", which as the QPVAL line gives 8 - 3 = 5.
    DeviceSettings s;
    ParseSettings(text, s);
    EXPECT_EQ(s.resolution, 7);
    EXPECT_EQ(s.qualityIndex, 5);
}

TEST(SettingsTextTest, SetsAFieldFromItsFileValueOnlyWhenItParses) {
    DeviceSettings s;
    // Unlike the file reader, this path refuses trailing letters, leading spaces and empty
    // numbers. Text may be empty but may not contain a line feed or carriage return, since either
    // would break the one-line-per-field layout.
    struct Case {
        const char* key;
        const char* value;
        bool accepted;
    } cases[] = {
        {"QPVAL", "3", true},
        {"TZ", "-4", true},
        {"GSENSOR", "1x", false},
        {"GSENSOR", "", false},
        {"SPUNIT", " 1", false},
        {"DST", "99999999999", false},
        {"QPVAL", "-2147483647", false},
        {"PW", "a b", true},
        {"PW", "a\nb", false},
        {"NUMOFVEHICLE", "", true},
        {"NUMOFVEHICLE", "x\r", false},
    };
    for (const Case& c : cases) {
        const auto field =
            std::find_if(kSettingsFields.begin(), kSettingsFields.end(),
                         [&](const SettingsField& f) { return std::string_view(f.key) == c.key; });
        ASSERT_NE(field, kSettingsFields.end());
        // Accepted values stay in s from case to case, so a refusal is compared with the state
        // just before it and not with the defaults.
        const DeviceSettings before = s;
        EXPECT_EQ(SetFileValue(s, *field, c.value), c.accepted) << c.key << "=" << c.value;
        if (c.accepted) {
            EXPECT_EQ(FileValue(s, *field), c.value);
        } else {
            EXPECT_EQ(s, before);
        }
    }
}

} // namespace
