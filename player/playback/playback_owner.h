// Everything the playback engine calls. The main window implements it on its real
// widgets, decoders, speaker and writers; asdtool trace and the tests implement it
// with recording stand-ins.
//
// Every operation is called on the playback thread. Implementations that reach a
// widget only store what they are given (whole, under a lock or as an atomic) and
// queue a repaint; AskPassword and AviProgress block until the UI thread answered.
#pragma once

#include "asd_format.h"
#include "frame_bitmap.h"
#include "player_state.h"
#include "user_prompts.h"

#include <cstddef>
#include <cstdint>

#include "gsensor_history.h"

// The face's transport elements, in the order they are enabled and disabled.
inline constexpr const char* kTransportElements[] = {
    "BtnBackFrame", "BtnBackPlay", "BtnPause", "BtnStop", "BtnPlay", "BtnNextFrame", "BtnOpen",
    "BtnSetup"};

class PlaybackOwner : public UserPrompts {
public:
    // Position slider.
    virtual void SliderSetRange(int minimum, int maximum) = 0;
    virtual void SliderSetPos(int position) = 0;
    virtual void SliderEndOfFile() = 0; // position 0 and disabled

    // Speed display.
    virtual void SetSpeed(int speed) = 0;
    virtual void SetUnitText(const char* text) = 0;

    // Position indicator and map window.
    virtual void SetGps(const asd::GpsRecord& record) = 0;
    virtual void SetPosition(const char* latitude, const char* longitude) = 0;

    // G-sensor graph.
    virtual void SetHistory(GSensorHistory& history, int index) = 0;
    virtual void AddSample(const asd::GSensorSample& sample, int index) = 0;
    virtual void SetIndex(int index) = 0;

    // Frame decoder of a channel: the decoded 640 x 480 BGR frame, or null.
    virtual const std::uint8_t* Decode(int channel, const std::uint8_t* data,
                                       std::uint32_t length, int width, int height) = 0;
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

    // Speaker.
    virtual std::uint32_t SpeakerGetPosition() = 0;
    virtual int SpeakerWrite(const std::uint8_t* block, std::uint32_t length) = 0;

    // AVI writer of a channel.
    virtual void AviWriteFrame(int channel, const FrameBitmapInfo& info, const std::uint8_t* frame,
                               int position, const char* text) = 0;
    virtual void AviWriteSound(int channel, const std::uint8_t* block, std::uint32_t length) = 0;

    // Messages to the UI thread, answered before they return.
    virtual int AskPassword(const char* expected) = 0; // 0 accepted, -1 refused
    virtual void AviProgress(int wParam, int lParam) = 0;

    // The main window's own operations. StateWritten sees every state write; only
    // those through SetState (direct == false) go on to the video windows.
    virtual void StateWritten(PlayerState state, bool direct) = 0;
    // Enables or disables the transport elements of the face, kTransportElements in order.
    virtual void EnableTransportButtons(bool enabled) = 0;
    virtual void ShowLogos(bool show) = 0;

    // Time. TickCount is a monotonic millisecond count; WaitForFrame waits until
    // `delay` ms have passed since the engine's frame tick (or running became 0);
    // PausedWait is one 10 ms wait of the pause gate.
    virtual std::uint32_t TickCount() = 0;
    virtual void WaitForFrame(int interval, std::uint32_t delay) = 0;
    virtual void PausedWait() = 0;
    virtual void SoundWait() = 0; // one 2 ms wait for the speaker

    // Observation points with nothing to do in the player.
    virtual void FileStarting(int /*index*/, const char* /*path*/) {}
    virtual void FileEnded(int /*result*/) {}
    virtual void HeaderRead(const asd::AsdHeader&) {}
    enum class DecodeResult { Ok, Failed, Skipped };
    virtual void VideoHandled(const asd::VideoFrameHeader&, int /*counter*/, DecodeResult) {}
    virtual void ExportAccounted(int /*elapsed*/, int /*seconds*/) {}
};
