// ExportJob's status: what the export dialog shows of a run from start to stop, and of
// a start that fails.
#include "export_job.h"
#include "recording_prompts.h"
#include "test_folder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

AviExportRequest BothCameras(const fs::path& dir) {
    AviExportRequest request;
    dir.string().copy(request.outputDirectory, sizeof request.outputDirectory - 1);
    request.frontVideo = request.rearVideo = 1;
    request.duration = 20;
    return request;
}

// A job over a playing engine, exporting into the test's own folder.
class ExportJobTest : public testing::Test {
protected:
    void SetUp() override { state.running = 1; }

    const fs::path dir = TestFolder();
    EngineState state;
    ExportJob job{state, {}};
    RecordingPrompts prompts;
};

// Two runs in a row: each starts fresh (a run that reached its end must not end the
// next at its first report), and a stop keeps the files.
TEST_F(ExportJobTest, EachRunStartsFreshAndItsStopKeepsTheFiles) {
    for (const char* base : {"first", "second"}) {
        ASSERT_TRUE(job.Start(BothCameras(dir), base, prompts));
        EXPECT_TRUE(job.Status().running);
        EXPECT_EQ(job.Status().duration, 20);
        EXPECT_EQ(job.Status().seconds, 0);
        EXPECT_FALSE(job.Status().reachedEnd);
        EXPECT_EQ(state.exportActive, 1);

        job.Report(3, kAviProgressSeconds);
        EXPECT_EQ(job.Status().seconds, 3);
        EXPECT_FALSE(job.Status().reachedEnd);
        job.Report(20, kAviProgressDone);
        EXPECT_EQ(job.Status().seconds, 20);
        EXPECT_TRUE(job.Status().reachedEnd);

        job.Stop();
        EXPECT_FALSE(job.Status().running);
        EXPECT_TRUE(job.Status().failures.empty());
        EXPECT_EQ(state.exportActive, 0);
        EXPECT_EQ(state.state, PlayerState::Paused);
        // A report that crossed the stop changes nothing.
        job.Report(1, kAviProgressSeconds);
        EXPECT_EQ(job.Status().seconds, 20);
    }
    EXPECT_EQ(FilesIn(dir), (std::vector<std::string>{"first_front.avi", "first_rear.avi",
                                                      "second_front.avi", "second_rear.avi"}));
}

TEST_F(ExportJobTest, AFailedStartLeavesTheJobIdle) {
    ASSERT_TRUE(job.Start(BothCameras(dir), "earlier", prompts));
    job.Report(20, kAviProgressDone);
    job.Stop();

    EXPECT_FALSE(job.Start(BothCameras(dir / "missing"), "later", prompts));
    EXPECT_FALSE(job.Status().running);
    EXPECT_FALSE(job.Status().reachedEnd);
    EXPECT_EQ(state.exportActive, 0);
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

} // namespace
