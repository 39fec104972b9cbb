// Looking at written MP4 files from outside, with Debian's ffprobe and ffmpeg programs:
// stream facts, packet times, decoded pictures and sound, and the file's top-level boxes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs args[0] with the arguments after it (never through a shell).
ProgramRun RunProgram(const std::vector<std::string>& args);

// `ffprobe -show_streams -show_format` as JSON.
nlohmann::json ProbeStreams(const std::filesystem::path& file);

// The presentation times (seconds) of one stream's packets ("v", "a" or "s"), in
// presentation order.
std::vector<double> PacketTimes(const std::filesystem::path& file, const std::string& stream);

// Picture `index` (counting from 0, in presentation order) as packed BGR.
std::vector<std::uint8_t> DecodedPicture(const std::filesystem::path& file, int index);

// The sound track decoded as 16-bit stereo at 8000 samples per second.
std::vector<std::int16_t> DecodedSound(const std::filesystem::path& file);

// The four-character types of the file's top-level boxes, in file order.
std::vector<std::string> TopLevelBoxes(const std::filesystem::path& file);
