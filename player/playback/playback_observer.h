// Points of the walk that asdtool trace, the fuzzer and the benchmarks observe; the
// player observes nothing and uses PlaybackObserver::None().
//
// Threads: called on the playback thread only, by the engine and the playlist.
#pragma once

#include "asd_format.h"

class PlaybackObserver {
public:
    virtual ~PlaybackObserver() = default;

    // An observer that ignores everything.
    static PlaybackObserver& None();

    virtual void FileStarting(int /*index*/, const char* /*path*/) {}
    virtual void FileEnded(int /*result*/) {}
    virtual void HeaderRead(const asd::AsdHeader&) {}
    enum class DecodeResult { Ok, Failed, Skipped };
    virtual void VideoHandled(const asd::VideoFrameHeader&, int /*counter*/, DecodeResult) {}
    virtual void ExportAccounted(int /*elapsed*/, int /*seconds*/) {}
};
