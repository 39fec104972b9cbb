// The fields that the user-interface thread and the playback thread share.
// One object, owned by the main window. The UI thread writes them in response to
// commands; the engine reads them between chunks and tolerates seeing a change one
// chunk late. Every shared value is an atomic written whole; the members marked
// "playback thread" are touched by the running playback thread only (threads are
// joined before the next one starts, which orders their accesses).
#pragma once

#include "asd_format.h"
#include "player_state.h"

#include <atomic>
#include <cstdint>
#include <string>

// What the export dialog asks for: which cameras and sounds, for how long.
struct AviExportRequest {
    char outputDirectory[255] = {};
    std::uint8_t frontVideo = 0;
    std::uint8_t frontSound = 0;
    std::uint8_t rearVideo = 0;
    std::uint8_t rearSound = 0;
    int duration = 0; // seconds: 10, 20, 30, 40, 50 or 60
    int elapsed = 0;
    int secondsReported = 0;
};

// What the playback thread reads of an export request, handed over whole in one
// atomic, so a new request never changes under the reads of the one before.
struct alignas(8) ExportTerms {
    std::int32_t duration = 0; // seconds
    std::uint8_t frontSound = 0;
    std::uint8_t rearSound = 0;
};

inline ExportTerms TermsOf(const AviExportRequest& request) {
    return {request.duration, request.frontSound, request.rearSound};
}

// A capture time packed so it is read and written whole; 8-byte aligned so its atomic
// is lock-free with every compiler (clang otherwise calls libatomic).
struct alignas(8) CaptureTime {
    std::int32_t seconds = 0;
    std::int32_t microseconds = 0;
};

struct EngineState {
    std::atomic<PlayerState> state{PlayerState::Stopped};
    std::atomic<int> running{0};
    std::atomic<int> speedFactor{0};
    std::atomic<int> frameCounter{0};
    std::atomic<int> seekTarget{0};
    std::atomic<PlayerState> savedState{PlayerState::Stopped};
    std::atomic<int> videoSeen{0};
    std::atomic<std::uint32_t> frameTick{0};
    std::atomic<int> soundBlocksWritten{0};
    std::atomic<CaptureTime> lastCapture{};

    // Export: the terms are stored before exportActive is set to 1.
    std::atomic<int> exportActive{0};
    std::atomic<ExportTerms> exportTerms{};
    std::atomic<int> exportElapsed{0};
    std::atomic<int> exportSecondsReported{0};

    // Playback thread.
    bool halveNextInterval = true;
    int fileVersion = 0;
    std::string lastAcceptedPassword;
    asd::VehicleInfoBlock infoBlock;
    int currentSpeed = 0;
};
