// A small recorder card for the evidence tests: data/REC00000001.asd of ten seconds
// (both cameras at two frames a second, real JPEGs, sound, a GPS fix and a G sample a
// second), the recorder's index and its backup, and configs/basic_conf.
#pragma once

#include "asd_builder.h"
#include "jpeg_frames.h"
#include "sound_blocks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The frames carry this value plus their offset. The report test expects 08:30:05.000 as recorder
// time at 5 s, with UTC one hour earlier.
inline constexpr std::int64_t kCardStart = 1773477000; // 2026-03-14 08:30:00 UTC
// Ten is also the limit for the GPS texts below, which append the second as a single digit.
inline constexpr int kCardSeconds = 10;

struct SmallCard {
    std::filesystem::path root;
    std::filesystem::path recording;
    std::vector<std::string> frontJpegs, rearJpegs; // in capture order
};

// Makes the parent folders first, because ofstream does not create them. The temporary stream
// closes at the end of the statement, so the file is complete on return.
inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Fills the card's JPEG lists while feeding the same bytes to the builder, so tests can compare
// what a tool extracts with what went in. Version 5 differs from the default here in the byte
// order of its sound blocks.
inline SmallCard MakeSmallCard(const std::filesystem::path& root, std::uint8_t version = 8) {
    SmallCard card{root, root / "data" / "REC00000001.asd", {}, {}};
    asdgen::AsdHeaderFields header;
    header.version = version;
    header.vehicle.vehicleNumber = "12 GA 3456";
    asdgen::AsdBuilder builder(header);
    std::uint32_t sound = 0;
    // One pass is half a second: half = 11 gives second 5 and 500000 microseconds. The last pass,
    // 19, gives 08:30:09.500, the end time the report test looks for.
    for (int half = 0; half < kCardSeconds * 2; ++half) {
        const std::int64_t seconds = kCardStart + half / 2;
        const std::int32_t micros = (half % 2) * 500000;
        // Channel 1 is the front camera and goes in before the rear one, with the same capture
        // time.
        for (int channel : {1, 0}) {
            asdgen::FrameScene scene{channel ? "FRONT" : "REAR", static_cast<std::uint32_t>(half),
                                     seconds, micros};
            scene.quality = 30;
            const auto jpeg = asdgen::MakeJpeg(scene);
            builder.Video(static_cast<std::uint8_t>(channel), static_cast<std::int32_t>(seconds),
                          micros, jpeg);
            (channel ? card.frontJpegs : card.rearJpegs).emplace_back(jpeg.begin(), jpeg.end());
        }
        builder.Sound(asdgen::ToneBlock(sound++, version == 5 ? asdgen::SoundByteOrder::HighFirst
                                                              : asdgen::SoundByteOrder::LowFirst));
        if (half % 2 == 0) {
            asdgen::GpsFix fix;
            // The second is appended as text, so half = 6 gives 47.37703. A second of 10 would
            // give 47.377010, which is less than 47.37709, and the track would jump back.
            fix.latitude = "47.3770" + std::to_string(half / 2);
            fix.longitude = "8.5422" + std::to_string(half / 2);
            fix.speed = 30 + half;
            fix.heading = 72;
            fix.year = 26, fix.month = 3, fix.day = 14, fix.hour = 8, fix.minute = 30;
            fix.second = half / 2;
            builder.Gps(fix);
            builder.GSensor(static_cast<std::int16_t>(100 * half), 1024,
                            static_cast<std::int16_t>(-50 * half));
        }
    }
    std::filesystem::create_directories(card.recording.parent_path());
    // A failed write marks the test as failed but still returns the card. ASSERT_TRUE cannot be
    // used here, since it needs a function that returns void.
    EXPECT_TRUE(builder.Write(card.recording.string()));
    WriteBytes(root / "data" / "recinfo", "index of event recordings");
    WriteBytes(root / "data" / "recinfo.bak", "index of event recordings, backup");
    WriteBytes(root / "configs" / "basic_conf",
               "RESOLUTION : 32\nQPVAL : 4\nGSENSOR : 2\nUSEAUDIO : 0\nPRERECTIME : 3\nUSEPW : 0\n"
               "PW : \nTZ : 15\nDST : 0\nSPUNIT : 0\nNUMOFVEHICLE : 12 GA 3456\nUSEGSENSOR : 1\n"
               "DISERASEBTN : 0\n");
    return card;
}
