// ExportWriters: the files an export start makes, and what a failed start leaves.
#include "avi_readback.h"
#include "export_writers.h"
#include "recording_prompts.h"
#include "test_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

AviExportRequest Request(const fs::path& dir, bool front, bool rear) {
    AviExportRequest request;
    dir.string().copy(request.outputDirectory, sizeof request.outputDirectory - 1);
    request.frontVideo = front;
    request.rearVideo = rear;
    request.duration = 10;
    return request;
}

TEST(ExportWriters, EachChosenCameraGetsItsFile) {
    struct Case {
        bool front, rear;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {true, true, {"2008-11-11 12-34-56.789_front.avi", "2008-11-11 12-34-56.789_rear.avi"}},
        {false, true, {"2008-11-11 12-34-56.789_rear.avi"}},
        {true, false, {"2008-11-11 12-34-56.789_front.avi"}},
    };
    for (const Case& c : cases) {
        const fs::path dir = TestFolder();
        const AviExportRequest request = Request(dir, c.front, c.rear);
        ExportWriters writers;
        RecordingPrompts prompts;
        ASSERT_EQ(writers.OpenWriters(request, "2008-11-11 12-34-56.789", prompts), 0);
        EXPECT_TRUE(writers.CloseChosen(request).empty());
        EXPECT_EQ(FilesIn(dir), c.files);
        EXPECT_EQ(writers.FileNames(request).size(), c.files.size());
        EXPECT_TRUE(prompts.messages.empty());
    }
}

TEST(ExportWriters, AFailedStartLeavesNoFileAndKeepsEarlierExports) {
    const fs::path dir = TestFolder();
    ExportWriters writers;
    RecordingPrompts prompts;
    const AviExportRequest frontOnly = Request(dir, true, false);
    ASSERT_EQ(writers.OpenWriters(frontOnly, "earlier", prompts), 0);
    EXPECT_TRUE(writers.CloseChosen(frontOnly).empty());

    // Streams that cannot be created: both files of this start go, the earlier stays.
    const AviExportRequest both = Request(dir, true, true);
    EXPECT_EQ(writers.OpenWriters(both, "later", prompts, FrameBitmapInfo{}), -1);
    writers.CloseAndDelete();
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"earlier_front.avi"});

    // A start whose files were there before deletes neither of them.
    const AviExportRequest again = Request(dir, true, true);
    std::ofstream(dir / "earlier_rear.avi") << "not made by this start";
    EXPECT_EQ(writers.OpenWriters(again, "earlier", prompts, FrameBitmapInfo{}), -1);
    writers.CloseAndDelete();
    EXPECT_EQ(FilesIn(dir), (std::vector<std::string>{"earlier_front.avi", "earlier_rear.avi"}));

    // A folder that does not exist: nothing is made, no encoder message.
    EXPECT_EQ(writers.OpenWriters(Request(dir / "missing", false, true), "x", prompts), -1);
    writers.CloseAndDelete();
    EXPECT_TRUE(prompts.messages.empty());
}

} // namespace
