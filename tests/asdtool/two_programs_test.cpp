// The built programs as a user runs them: asdtool runs asdtool-media for the media
// commands with the same arguments, found beside it or in the installed libexec folder,
// and says so when it is in neither.
#include "test_folder.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int status = -1;
    std::string out, err;
};

ProgramRun RunProgram(const fs::path& program, std::vector<std::string> args,
                      const fs::path& folder) {
    args.insert(args.begin(), program.string());
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const fs::path out = folder / "out.txt", err = folder / "err.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ProgramRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = ReadAll(out);
    run.err = ReadAll(err);
    return run;
}

TEST(TwoPrograms, HelpListsTheMediaCommandsAndTheyRunWithTheSameArguments) {
    const fs::path folder = TestFolder();
    const ProgramRun help = RunProgram(ASDTOOL, {"--help"}, folder);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("export                      Export a stretch"), std::string::npos)
        << help.out;

    const ProgramRun exportHelp = RunProgram(ASDTOOL, {"export", "--help"}, folder);
    EXPECT_EQ(exportHelp.status, 0);
    EXPECT_NE(exportHelp.out.find("--front-audio"), std::string::npos) << exportHelp.out;
    // Its usage errors and exit status come through unchanged.
    const ProgramRun noOut = RunProgram(ASDTOOL, {"export", "--front", "a.asd"}, folder);
    EXPECT_EQ(noOut.status, 2);
    EXPECT_NE(noOut.err.find("--out is required"), std::string::npos) << noOut.err;
}

// asdtool copied into a folder of its own, with asdtool-media where `layout` puts it.
TEST(TwoPrograms, MediaProgramBesideOrInLibexecOrMissing) {
    struct Case {
        const char* layout;
        const char* mediaFolder; // relative to the root; null: none
        int status;
        const char* text; // in standard output (status 0) or error
    };
    const Case cases[] = {
        {"beside", "bin", 0, "--front-audio"},
        {"installed", "libexec/asdplayer", 0, "--front-audio"},
        {"missing", nullptr, 1, "asdtool export: cannot run "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        const fs::path root = TestFolder() / c.layout;
        fs::create_directories(root / "bin");
        fs::copy_file(ASDTOOL, root / "bin" / "asdtool");
        if (c.mediaFolder != nullptr) {
            fs::create_directories(root / c.mediaFolder);
            fs::create_symlink(ASDTOOL_MEDIA, root / c.mediaFolder / "asdtool-media");
        }
        const ProgramRun run = RunProgram(root / "bin" / "asdtool", {"export", "--help"}, root);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE((c.status == 0 ? run.out : run.err).find(c.text), std::string::npos)
            << run.out << run.err;
    }
}

} // namespace
