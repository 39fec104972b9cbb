// A plain forward walk over every chunk of an ASD file, for tools that read a
// recording whole (summaries, GPS tracks, benchmarks). Playback does not use it:
// the engine steers the reader chunk by chunk itself.
#pragma once

#include "asd_reader.h"

namespace asd {

class ChunkVisitor {
public:
    virtual ~ChunkVisitor() = default;
    virtual void OnVideo(const VideoFrameHeader&, const std::uint8_t* /*jpeg*/,
                         std::uint32_t /*size*/) {}
    virtual void OnOversizedVideo(const VideoFrameHeader&) {}
    virtual void OnBadVideo(const VideoFrameHeader&) {}
    virtual void OnSound(const SoundBlockHeader&, const SoundBlock&) {}
    virtual void OnGps(const GpsRecord&) {}
    virtual void OnGSensor(const GSensorSample&) {}
    virtual void OnDroppedGSensor(const GSensorSample&) {}
    virtual void OnUnknownTag(std::uint16_t) {}
    // Polled after every chunk: true ends the walk there.
    virtual bool Stop() const { return false; }
    // False: JPEG and sound bytes are skipped by their lengths, not read. OnVideo then
    // gets no data (null) but the size the file holds, and OnSound is not called.
    virtual bool ReadsMedia() const { return true; }
};

enum class WalkEnd {
    EndOfFile,
    GpsHour, // a GPS record with an hour outside 0..23 ended the file
    Stopped, // the visitor asked to stop
};

// Walks forwards from the reader's current position to the end of the stream.
WalkEnd WalkForward(AsdReader& reader, ChunkVisitor& visitor);

} // namespace asd
