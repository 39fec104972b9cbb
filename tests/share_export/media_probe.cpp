/*
 * Runs ffprobe and ffmpeg as child processes and turns what they print into values that a test can
 * compare. RunProgram collects a child's output and exit code; the probing and decoding functions
 * hand it an argument list and use only the captured standard output, so a program that could not
 * start shows as an empty or discarded result. TopLevelBoxes starts no program and walks the box
 * headers in the file itself.
 */
#include "media_probe.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

ProgramRun RunProgram(const std::vector<std::string>& args) {
    ProgramRun run;
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) {
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const bool spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to drop its write ends before draining: read reports the end only when no
    // writer is left. After a failed spawn these were the last ones, so both reads end at once
    // with nothing.
    close(out[1]);
    close(err[1]);
    // Standard error is small (ffmpeg at -v error); read standard output first.
    const auto drain = [](int fd, std::string& into) {
        char buffer[65536];
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
            into.append(buffer, static_cast<std::size_t>(n));
        }
        close(fd);
    };
    drain(out[0], run.out);
    drain(err[0], run.err);
    int status = 0;
    // The status stays -1 when the program did not start or was ended by a signal.
    if (spawned && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        run.status = WEXITSTATUS(status);
    }
    return run;
}

nlohmann::json ProbeStreams(const std::filesystem::path& file) {
    const ProgramRun run = RunProgram(
        {"ffprobe", "-v", "error", "-show_streams", "-show_format", "-of", "json", file.string()});
    // Parses without exceptions: empty or broken output gives a discarded value, not a throw.
    return nlohmann::json::parse(run.out, nullptr, false);
}

std::vector<double> PacketTimes(const std::filesystem::path& file, const std::string& stream) {
    const ProgramRun run =
        RunProgram({"ffprobe", "-v", "error", "-select_streams", stream, "-show_entries",
                    "packet=pts_time", "-of", "csv=p=0", file.string()});
    std::vector<double> times;
    std::size_t at = 0;
    while (at < run.out.size()) {
        const std::size_t end = run.out.find('\n', at);
        // For a last line without a newline, end is npos and substr cuts the huge count off at the
        // end of the text.
        const std::string line = run.out.substr(at, end - at);
        if (!line.empty() && line != "N/A") {
            times.push_back(std::stod(line));
        }
        at = end == std::string::npos ? run.out.size() : end + 1;
    }
    // Packets are listed in file order, which differs from presentation order where there are
    // B-frames.
    std::sort(times.begin(), times.end());
    return times;
}

std::vector<std::uint8_t> DecodedPicture(const std::filesystem::path& file, int index) {
    // The comma is escaped for ffmpeg's filter syntax, where a bare one separates two filters.
    const ProgramRun run = RunProgram({"ffmpeg", "-v", "error", "-i", file.string(), "-vf",
                                       "select=eq(n\\," + std::to_string(index) + ")", "-frames:v",
                                       "1", "-f", "rawvideo", "-pix_fmt", "bgr24", "-"});
    return {run.out.begin(), run.out.end()};
}

std::vector<std::int16_t> DecodedSound(const std::filesystem::path& file) {
    const ProgramRun run = RunProgram({"ffmpeg", "-v", "error", "-i", file.string(), "-map", "0:a",
                                       "-f", "s16le", "-ac", "2", "-ar", "8000", "-"});
    std::vector<std::int16_t> values(run.out.size() / 2);
    std::copy_n(run.out.data(), values.size() * 2, reinterpret_cast<char*>(values.data()));
    return values;
}

std::vector<std::string> TopLevelBoxes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> boxes;
    const auto size = static_cast<std::uint64_t>(std::filesystem::file_size(file));
    std::uint64_t at = 0;
    // Each box is at least its 8-byte header long, so the walk ends.
    while (at + 8 <= size) {
        unsigned char header[16];
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(reinterpret_cast<char*>(header), 8)) {
            break;
        }
        std::uint64_t length =
            (std::uint64_t{header[0]} << 24) | (header[1] << 16) | (header[2] << 8) | header[3];
        // A length of 1 means that the real one follows the type as 64 bits, and 0 that the box
        // runs to the end of the file. For example, 00 00 00 20 at offset 0 is 32, so the next
        // header is read at byte 32.
        if (length == 1 && in.read(reinterpret_cast<char*>(header + 8), 8)) {
            length = 0;
            for (int i = 8; i < 16; ++i) {
                length = (length << 8) | header[i];
            }
        } else if (length == 0) {
            length = size - at;
        }
        boxes.emplace_back(reinterpret_cast<const char*>(header + 4), 4);
        if (length < 8) {
            break;
        }
        at += length;
    }
    return boxes;
}
