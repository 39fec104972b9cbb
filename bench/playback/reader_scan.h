// The ASD reader's own forward scan of a recording (every chunk body read, nothing
// decoded): the reference that other whole-file readers are measured against.
#pragma once

#include "asd_walk.h"

#include <cstdint>

namespace bench {

// Counts the JPEG bytes so the walk's reads have a visible result.
class ByteCounter : public asd::ChunkVisitor {
public:
    void OnVideo(const asd::VideoFrameHeader&, const std::uint8_t*, std::uint32_t size) override {
        bytes += size;
    }
    std::uint64_t bytes = 0;
};

inline bool ScanRecording(asd::AsdReader& reader, const char* path, ByteCounter& counter) {
    if (reader.Open(path) != asd::AsdReader::OpenStatus::Opened) {
        return false;
    }
    if (reader.Header().version == 8) {
        asd::VehicleInfoBlock info;
        reader.ReadVehicleInfo(info);
    }
    asd::WalkForward(reader, counter);
    reader.Close();
    return true;
}

} // namespace bench
