// The AVI writers of an export and its progress.
//
// Threads: the engine calls every operation on the playback thread. AviProgress
// reaches the export's owner; an owner with a dialog blocks until the UI thread
// has taken the report (answered at once once running is 0).
#pragma once

#include "frame_bitmap.h"

#include <cstdint>

// What an export's progress report says: the second argument of AviProgress (the
// lParam of UM_AVI_PROGRESS).
enum AviProgressCode : int {
    kAviProgressSeconds = 0, // the first argument holds the seconds exported so far
    kAviProgressDone = 1,    // the duration, the first argument, was reached
};

class ExportCallees {
public:
    virtual ~ExportCallees() = default;

    // AVI writer of a channel.
    virtual void AviWriteFrame(int channel, const FrameBitmapInfo& info, const std::uint8_t* frame,
                               int position, const char* text) = 0;
    virtual void AviWriteSound(int channel, const std::uint8_t* block, std::uint32_t length) = 0;
    // (seconds exported, kAviProgressSeconds) while the export runs; (duration,
    // kAviProgressDone) when it reached its end.
    virtual void AviProgress(int wParam, int lParam) = 0;
};
