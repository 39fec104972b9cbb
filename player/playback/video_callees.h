// The frame decoders and the presenters of the two video windows (channel 1 front,
// 0 rear).
//
// Threads: the engine calls every operation on the playback thread (SetFilePath comes
// from the playlist, on the same thread). Presenters that reach a widget keep the frame
// and texts under a lock and queue a repaint.
#pragma once

#include <cstddef>
#include <cstdint>

class VideoCallees {
public:
    virtual ~VideoCallees() = default;

    // Frame decoder of a channel: the decoded 640 x 480 BGR frame, or null.
    virtual const std::uint8_t* Decode(int channel, const std::uint8_t* data, std::uint32_t length,
                                       int width, int height) = 0;
    // Free then Init, after a failed decode.
    virtual void ResetDecoder(int channel) = 0;

    // Presenter of a channel's video window.
    virtual void Present(int channel, const std::uint8_t* frame, int rectIndex, int width,
                         int height, int rowOrder, std::int32_t seconds,
                         std::int32_t microseconds) = 0;
    virtual void SetVehicleNumber(const char* text) = 0; // both presenters
    virtual void SetFileVersion(int version) = 0;        // both presenters
    virtual void SetFilePath(const char* path) = 0;      // both presenters
    virtual void SetDateText(int channel, const char* text) = 0;
    // The presenter's last overlay text, NUL-terminated within size bytes.
    virtual void GetOverlayText(int channel, char* out, std::size_t size) = 0;
};
