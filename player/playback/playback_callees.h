// What the playback engine drives: the slider, the displays, the decoders and
// presenters, the speaker, the AVI writers and the main window's own state. The main
// window implements it on its real parts; asdtool trace and the tests implement it
// with recording stand-ins.
//
// Threads: the engine and the playlist call every operation on the playback thread.
// The user's commands (PlayerCommands) also call StateWritten, EnableTransportButtons
// and ShowLogos, on the thread that runs them: the UI thread in the player, the
// playback thread in asdtool trace. PlaybackThread::Start calls StateWritten on the
// thread that starts playback. Implementations that reach a widget only store
// what they are given (whole, under a lock or as an atomic) and queue a repaint;
// ShowMessage, AskPassword and AviProgress block until the UI thread answered.
#pragma once

#include "asd_format.h"
#include "frame_bitmap.h"
#include "gsensor_history.h"
#include "player_state.h"
#include "user_prompts.h"

#include <cstddef>
#include <cstdint>
#include <string>

class PlaybackCallees : public UserPrompts {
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

    // Speaker. The position is the bytes played since the last reset, modulo 2^32;
    // SpeakerWrite returns 1 when the speaker took the block, 0 when it did not (no
    // sound device).
    virtual std::uint32_t SpeakerGetPosition() = 0;
    virtual int SpeakerWrite(const std::uint8_t* block, std::uint32_t length) = 0;

    // AVI writer of a channel.
    virtual void AviWriteFrame(int channel, const FrameBitmapInfo& info, const std::uint8_t* frame,
                               int position, const char* text) = 0;
    virtual void AviWriteSound(int channel, const std::uint8_t* block, std::uint32_t length) = 0;

    // Messages to the UI thread, answered before they return.
    virtual int AskPassword(const char* expected) = 0; // 0 accepted, -1 refused
    virtual void AviProgress(int wParam, int lParam) = 0;

    // The main window's own state, also set by the commands. StateWritten sees every
    // state write; only those through SetState (direct == false) go on to the video
    // windows.
    virtual void StateWritten(PlayerState state, bool direct) = 0;
    // Enables or disables the transport elements of the face, kTransportElements in order.
    virtual void EnableTransportButtons(bool enabled) = 0;
    virtual void ShowLogos(bool show) = 0;
    // The file ended early, cut at byte `cutAt`: a short notice over the video, with no
    // message box, so the list plays on.
    virtual void RecordingEndsEarly(std::uint64_t cutAt, const std::string& notice) = 0;
};
