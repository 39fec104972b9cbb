// Small recordings for the share clip tests, built with asdgen's library: both cameras
// at 15 frames per second (the rear one half a frame later), a GPS fix each second, G
// samples and sound, on a card folder with the recorder's settings file.
#pragma once

#include "asd_builder.h"
#include "jpeg_frames.h"
#include "recording_walk.h"
#include "settings_text.h"
#include "sound_blocks.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace clip_fixture {

namespace fs = std::filesystem;

constexpr std::int32_t kStart = 1767225600; // 2026-01-01 00:00:00 (the recorder's clock)
// Capture time of frame `i` of the front camera; the rear one's is half a frame later.
constexpr std::int64_t FrameMicros(std::int64_t i) {
    return i * 1000000 / 15;
}
constexpr int kZoneGmtPlus1 = 15; // "GMT+01:00" in the settings' list

struct Recording {
    std::int64_t startMicros = 0; // first front frame, from kStart
    int frames = 30;              // per camera
    std::set<int> missingFront;   // frame numbers without a front frame
    std::set<int> missingSound;   // whole seconds without sound
    std::uint8_t passwordFlag = 0;
    std::string password;
};

// The JPEG every frame of a camera shows.
inline const std::vector<std::uint8_t>& FrontJpeg() {
    static const auto jpeg = asdgen::MakeJpeg({.camera = "FRONT", .frameNumber = 7});
    return jpeg;
}
inline const std::vector<std::uint8_t>& RearJpeg() {
    static const auto jpeg =
        asdgen::MakeJpeg({.camera = "REAR", .frameNumber = 3, .rearView = true});
    return jpeg;
}

// Writes the recording to <card>/data/<name> and the settings file (zone GMT+01:00) to
// <card>/configs/basic_conf; returns the recording's path.
inline std::string WriteRecording(const fs::path& card, const std::string& name,
                                  const Recording& r) {
    fs::create_directories(card / "data");
    fs::create_directories(card / "configs");
    DeviceSettings settings;
    settings.timeZone = kZoneGmtPlus1;
    std::ofstream(card / "configs" / "basic_conf") << FormatSettings(settings);

    asdgen::AsdHeaderFields header;
    header.vehicle.passwordFlag = r.passwordFlag;
    header.vehicle.password = r.password;
    asdgen::AsdBuilder b(header);
    std::int64_t nextSound = r.startMicros;
    std::uint32_t soundBlocks = 0;
    for (int i = 0; i < r.frames; ++i) {
        const std::int64_t t = r.startMicros + FrameMicros(i);
        const auto at = [](std::int64_t us) {
            return std::pair{static_cast<std::int32_t>(kStart + us / 1000000),
                             static_cast<std::int32_t>(us % 1000000)};
        };
        if (i % 15 == 0) {
            asdgen::GpsFix fix;
            fix.latitude = "47.376900";
            fix.longitude = "8.541700";
            fix.speed = 50;
            b.Gps(fix);
        }
        if (!r.missingFront.contains(i)) {
            const auto [s, us] = at(t);
            b.Video(1, s, us, FrontJpeg());
        }
        if (i % 5 == 0) {
            b.GSensor(0, 1024, 0); // 1 g, gravity on Z
        }
        const auto [s, us] = at(t + FrameMicros(1) / 2);
        b.Video(0, s, us, RearJpeg());
        // A 256 ms block once its time has come.
        if (t >= nextSound) {
            if (!r.missingSound.contains(static_cast<int>((t - r.startMicros) / 1000000))) {
                b.Sound(asdgen::ToneBlock(soundBlocks));
            }
            ++soundBlocks;
            nextSound += 256000;
        }
    }
    const fs::path path = card / "data" / name;
    EXPECT_TRUE(b.Write(path.string()));
    return path.string();
}

} // namespace clip_fixture
