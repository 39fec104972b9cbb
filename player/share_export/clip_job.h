// Making a share clip: one forward walk over each recording of the request, frames
// decoded and composed into the layout, the telemetry line burned in, sound placed by
// capture time, all handed to a ClipEncoder. Runs on the caller's thread (asdtool's
// main thread, the share dialog's worker); Qt Gui only for the text.
#pragma once

#include "clip_request.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

struct ClipResult {
    bool whole = false; // the file is complete under its name
    std::string error;  // why not: the first failure
    std::string note;   // why the clip ends before the requested end, when it does
    bool cancelled = false;
    int pictures = 0;
    asd::CaptureMicros first = 0; // capture time of the first picture
    double seconds = 0;           // from the first picture to the end of the last
    int recordings = 0;           // recordings the clip takes pictures from
    std::string speedUnit;
    // The GPS records of the clip's stretch, for a GPX track beside it.
    std::vector<asd::GpsRecord> gps;
};

struct ClipControl {
    // Fraction done, 0 to 1, after each picture.
    std::function<void(double)> progress;
    // Set by another thread to stop: the job then leaves no file, or with
    // `keepOnCancel` finishes the file with what it holds so far.
    const std::atomic<bool>* cancel = nullptr;
    bool keepOnCancel = false;
    // The password of protected recordings; a protected recording is refused without it.
    std::string password;
};

// A time argument: seconds from the first recording's first frame ("12.5") or a capture
// time "YYYY-MM-DD HH:MM:SS" (the recorder's clock). False when it is neither.
bool ParseClipTime(const std::string& text, ClipTime& time);

ClipResult RunClip(const ClipRequest& request, const ClipControl& control);
