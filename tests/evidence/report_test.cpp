/*
 * Runs the report command of asdtool on a small recorder card and checks the PDF it writes, or
 * that a refused moment leaves no PDF behind. The fixture builds folder, card and PDF path before
 * each test body. The finished PDF is read back through the shell with pdftotext, pdfimages and
 * qpdf, which must be installed. Expected values come from the card's own JPEGs, the info command
 * and fixed texts, so a change to the card's contents has to be matched here.
 */
#include "asdtool_in_process.h"
#include "sha256.h"
#include "small_card.h"
#include "test_folder.h"

#include <cstdio>
#include <memory>

namespace {

namespace fs = std::filesystem;

struct ShellRun {
    int status;
    std::string out;
};

// Reads the command's standard output to its end before pclose, which waits for the command and
// gives its wait status, 0 for a normal exit with code 0. For a pipeline that is the status of the
// last command. If popen fails, the status is -1 and the text is empty.
ShellRun Shell(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe)) {
        out += buffer;
    }
    return {pipe ? pclose(pipe) : -1, out};
}

class ReportTest : public testing::Test {
protected:
    // Members are initialised in this order: card and pdf are both built from folder, so folder
    // has to stay first.
    fs::path folder = TestFolder();
    SmallCard card = MakeSmallCard(folder / "card");
    fs::path pdf = folder / "report.pdf";
};

TEST_F(ReportTest, TheReportHoldsTheValuesAsInfoPrintsThemAndTheRecordersOwnStills) {
    const CommandRun made = Asdtool({"report", card.recording.string(), "--at", "5", "--operator",
                                     "J. Smith", "--out", pdf.string()});
    ASSERT_EQ(made.status, 0) << made.err;

    const std::string text = Shell("pdftotext -layout '" + pdf.string() + "' -").out;
    const CommandRun info = Asdtool({"info", card.recording.string()});
    for (const char* value : {"12 GA 3456", "2026-03-14 08:30:00.000", "2026-03-14 08:30:09.500"}) {
        EXPECT_NE(info.out.find(value), std::string::npos) << value;
        EXPECT_NE(text.find(value), std::string::npos) << value;
    }
    std::string error;
    EXPECT_NE(text.find(evidence::DigestFile(card.recording, error)->sha256), std::string::npos);
    EXPECT_NE(text.find("Operator: J. Smith"), std::string::npos);
    // Time zone GMT+01:00 on the card: recorder time and UTC, and the clock against GPS.
    EXPECT_NE(text.find("2026-03-14 08:30:05.000 recorder time, 2026-03-14 07:30:05.000 UTC"),
              std::string::npos);
    EXPECT_NE(text.find("daylight saving off"), std::string::npos);

    // Twelve images, each a JPEG chunk of the recording byte for byte: front then rear
    // at T-5, -2, -1, 0, +1, +2 s, with a frame every half second from T-5 s.
    const ShellRun list = Shell("pdfimages -list '" + pdf.string() + "' | tail -n +3 | wc -l");
    EXPECT_EQ(list.out, "12\n");
    ASSERT_EQ(
        Shell("pdfimages -j '" + pdf.string() + "' '" + (folder / "still").string() + "'").status,
        0);
    std::vector<std::string> expected, embedded;
    for (const auto* jpegs : {&card.frontJpegs, &card.rearJpegs}) {
        // With a frame every half second, index = 2 * seconds from the start. T is 5 s, so T-5 is
        // index 0, T-2 is 3 s and index 6, T is index 10 and T+2 is index 14.
        for (int index : {0, 6, 8, 10, 12, 14}) {
            expected.push_back(evidence::Sha256Hex((*jpegs)[static_cast<std::size_t>(index)]));
        }
    }
    for (int i = 0; i < 12; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "still-%03d.jpg", i);
        embedded.push_back(evidence::Sha256Hex(ReadAll(folder / name)));
    }
    EXPECT_EQ(embedded, expected);

    EXPECT_EQ(Shell("qpdf --check '" + pdf.string() + "' >/dev/null").status, 0);
}

TEST_F(ReportTest, AMomentOutsideTheRecordingOrNotAMomentWritesNothing) {
    const CommandRun made =
        Asdtool({"report", card.recording.string(), "--at", "60", "--out", pdf.string()});
    EXPECT_EQ(made.status, 1);
    EXPECT_NE(made.err.find("outside the recording's capture times"), std::string::npos)
        << made.err;
    const CommandRun usage =
        Asdtool({"report", card.recording.string(), "--at", "5 s", "--out", pdf.string()});
    EXPECT_EQ(usage.status, 2); // neither seconds nor a capture time
    // Both refused runs leave the folder with the card alone, so not even an empty or partial PDF
    // was created.
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"card"});
}

} // namespace
