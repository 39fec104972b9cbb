// What `asdtool info` reports about one recording, gathered in one forward walk.
#pragma once

#include "asd_format.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

struct CameraSummary {
    int frames = 0;
    std::int32_t firstSeconds = 0, firstMicros = 0;
    std::int32_t lastSeconds = 0, lastMicros = 0;
};

struct RecordingSummary {
    asd::AsdHeader header;
    asd::VehicleInfoBlock info;
    struct {
        int video = 0, sound = 0, gps = 0, gsensor = 0;
    } chunks;
    struct {
        int badVideo = 0, oversizedVideo = 0, droppedGSensor = 0, unknownTags = 0;
    } rejected;
    std::array<CameraSummary, 2> cameras;
    bool gpsEnded = false;
    // Set when the file ends inside a chunk or before the header's frame count: where
    // it ends, and how many video frames it holds whole.
    struct Cut {
        std::uint64_t byte = 0;
        int frame = 0;
    };
    std::optional<Cut> cut;

    // Seconds from the first to the last capture time of either camera.
    double DurationSeconds() const;
};

// Reads the whole file; nothing and an error text when it cannot be read as a recording.
std::optional<RecordingSummary> SummarizeRecording(const std::string& path, std::string& error);
