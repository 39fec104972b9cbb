// One forward pass over a recording for every consumer that reads it whole without
// playing it (summaries, GPS tracks, events, clips, evidence, reports): frames, sound,
// GPS records and G samples in file order, each with the capture time it belongs to
// and the playback position it is shown at. This is the one place outside the engine
// that turns chunks into positions and capture times; it counts them as the engine
// does. No pacing, no decoding, no UI. Runs on the caller's thread.
#pragma once

#include "asd_reader.h"

#include <cstdint>
#include <optional>
#include <string>

namespace asd {

// Microseconds since 1970-01-01 00:00 UTC as the recorder's clock wrote them.
using CaptureMicros = std::int64_t;

inline CaptureMicros CaptureMicrosOf(const VideoFrameHeader& header) {
    return std::int64_t{header.seconds} * 1000000 + header.microseconds;
}

struct WalkFrame {
    const VideoFrameHeader& header; // channel 1 is the front camera, 0 the rear
    CaptureMicros capture;
    // The playback position once this frame is shown (the slider's value): 1 for the
    // first frame of the file. Seeking to position - 1 shows this frame.
    int position;
    std::int64_t tagOffset;
    // The JPEG as the file holds it, or null for a frame longer than the reader holds
    // (counted, as the engine counts it, but not readable) and for every frame of a
    // visitor that does not read media. `whole` is false when the file was cut inside it.
    const std::uint8_t* jpeg;
    std::uint32_t size;
    bool whole;
};

// A record between frames belongs to the latest frame read before it; records before
// the first frame have no capture time yet. `position` is that frame's position (0
// before the first frame).
struct WalkStamp {
    std::optional<CaptureMicros> capture;
    int position;
};

struct WalkSound {
    WalkStamp stamp;
    const SoundBlock& block; // the file's bytes: 16-bit values, big-endian in version 5
    int fileVersion;
    // Whether the engine plays it: real sound holds many values with a zero byte.
    bool audible;
};

enum class RejectedChunk { Video, GSensor, Tag };

class RecordingVisitor {
public:
    virtual ~RecordingVisitor() = default;
    // Called once, after the header and (version 8) the vehicle info block.
    virtual void OnStart(const AsdHeader&, const VehicleInfoBlock&) {}
    virtual void OnFrame(const WalkFrame&) {}
    virtual void OnSound(const WalkSound&) {}
    virtual void OnGps(const GpsRecord&, const WalkStamp&) {}
    // Samples outside the sensor's range are not delivered (the engine drops them).
    virtual void OnGSensor(const GSensorSample&, const WalkStamp&) {}
    // Chunks the engine skips: a video header it does not trust, a dropped G sample, a
    // tag it does not know.
    virtual void OnRejected(RejectedChunk) {}
    // Polled after every chunk: true ends the walk there (a consumer that has what it
    // needs, or a cancelled job).
    virtual bool Finished() const { return false; }
    // False for a visitor that needs only the frames' headers, GPS and G samples: the
    // walk then moves past JPEG and sound bytes without reading them (frames are still
    // counted and stamped; OnSound is not called).
    virtual bool ReadsMedia() const { return true; }
};

struct WalkResult {
    AsdHeader header;
    VehicleInfoBlock info;
    int frames = 0;        // positions counted: the last frame's position
    int wholeFrames = 0;   // of them, those the file holds whole
    bool gpsEnded = false; // a GPS record with an hour outside 0..23 ended the file
    bool finished = false; // the visitor ended the walk
    std::uint64_t fileSize = 0;
    // Set when the file ends inside a chunk or before the header's frame count.
    std::optional<std::uint64_t> cutAt;
};

// Opens `path` and walks it from the first chunk to the end. Nothing and an error
// text ("a folder, not a recording", "cannot open: <reason>", "shorter than the 28-byte
// header", "not an ASD recording of version 5 to 8 (magic M, version V)") when it cannot
// be read as a recording.
std::optional<WalkResult> WalkRecording(const std::string& path, RecordingVisitor& visitor,
                                        std::string& error);

// The block as little-endian 16-bit PCM, whatever the file's version.
void SoundAsLittleEndian(const WalkSound& sound, SoundBlock& out);

} // namespace asd
