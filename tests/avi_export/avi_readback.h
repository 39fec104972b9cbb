// Reading exported AVI files back for the tests: the raw stream headers as the
// file holds them, and the packets and decoded pictures through FFmpeg.
#pragma once

#include <QGuiApplication>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Fonts need a QGuiApplication; one lives for the whole test program.
class GuiAppEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "avi_export_test";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    void TearDown() override { app.reset(); }

private:
    std::unique_ptr<QGuiApplication> app;
};

// One "strh" and its "strf", raw.
struct RawStream {
    std::string type;
    std::string handler;
    std::uint32_t flags, scale, rate, length, suggestedBuffer, quality, sampleSize;
    std::vector<std::uint8_t> format;
};
std::vector<RawStream> ReadRawStreams(const std::string& path);

std::uint32_t U32(const std::vector<std::uint8_t>& bytes, std::size_t offset);
std::uint16_t U16(const std::vector<std::uint8_t>& bytes, std::size_t offset);

struct ReadPacket {
    int stream;       // 0 video, 1 audio
    std::int64_t pts; // in the stream's own units: 1/100 s for video, samples for audio
    bool key;
    std::vector<std::uint8_t> data;
};
struct ReadBack {
    std::vector<std::string> kinds; // "video" / "audio" per stream
    int audioRate = 0;
    int audioChannels = 0;
    std::vector<ReadPacket> packets;                 // every non-empty packet, in file order
    std::vector<std::vector<std::uint8_t>> pictures; // decoded video, BGR top-down
};
// Reads the file through libavformat and decodes every video packet.
ReadBack ReadAvi(const std::string& path);

double Psnr(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b);

// Runs a command; its exit status and what it wrote to standard error.
int RunCommand(const std::string& command, std::string& errors);
