// The headless owner of `asdtool trace`: every callee role of the engine is a stand-in
// that prints one JSON event per line (trace_callees.h, through the event writer of
// trace_events.h). Commands of the script run through the player's command code at
// their triggers, on the playback thread.
#pragma once

#include "jpeg_decoder.h"
#include "playback_observer.h"
#include "player_commands.h"
#include "trace_callees.h"
#include "trace_events.h"
#include "trace_script.h"

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct TraceOptions {
    std::vector<ScriptCommand> script;
    int files = 0;                       // end the run after this many PlayFile calls
    std::optional<std::string> password; // what the prompt is answered with
    // Tests and the fuzzer: a walk that reads more tags than this (0: no limit) is cut
    // off as the user would stop it, and reported by WalkTooLong.
    std::int64_t tagLimit = 0;
};

// The decoders of the two channels, ready to decode. A caller that traces many files in
// turn (the fuzzer) keeps one pair for all of them, so their frame buffers are allocated once.
struct TraceDecoders {
    TraceDecoders();
    std::array<CJpegDecoder, 2> channels;
};

// The script runner: the engine's clock and observer and the commands' host. It prints
// the observer's events, runs each command of the script at its trigger and ends the run.
class TraceOwner : public PlaybackClock, public PlaybackObserver, public CommandHost {
public:
    // `out` null: no event is built or written (the fuzzer only needs the walk).
    TraceOwner(EngineState& state, TraceOptions options, std::ostream* out,
               TraceDecoders& decoders);

    // True when trace itself ended the run (then the caller prints the stop event).
    bool EndedRun() const { return m_endedRun; }
    // True when the walk read more tags than the options allow.
    bool WalkTooLong() const { return m_walkTooLong; }
    // Every role of the engine's callees.
    PlaybackCallees Callees() {
        return {&m_slider, &m_telemetry, &m_video, &m_speaker, &m_export, &m_prompts, &m_window};
    }

    // PlaybackClock: nothing sleeps; a wait while paused runs the next idle command.
    std::uint32_t TickCount() override;
    void WaitForFrame(int interval, std::uint32_t delay) override;
    void PausedWait() override;
    void SoundWait() override {}

    // PlaybackObserver
    void FileStarting(int index, const char* path) override;
    void FileEnded(int result) override;
    void HeaderRead(const asd::AsdHeader& header) override;
    void TagRead(std::int64_t offset, std::uint16_t tag) override;
    void VideoHandled(const asd::VideoFrameHeader& header, int counter,
                      DecodeResult result) override;
    void ExportAccounted(int elapsed, int seconds) override;

    // CommandHost
    bool IsElementActive(const char* name) override;
    void DeviceSettingsCommand() override {}
    void AviExportCommand() override {}
    void ToggleMapWindow() override {}
    void OpenRecordings() override {}
    void CloseWindow() override {}
    void MinimizeWindow() override {}
    void AwaitPlaybackEnd() override {} // commands run on the playback thread itself
    void ResetSpeaker() override { m_speaker.Reset(); }
    void ResetDisplays() override {}
    void SetVolume(double) override {}
    void BeginSeekOnSlider() override { m_face.sliderEnabled = false; }

private:
    using Event = TraceEvents::Event;
    void Run(ScriptCommand& command);
    void EndRun();

    TraceOptions m_options;
    TraceEvents m_events;
    TraceFace m_face;
    TraceSlider m_slider;
    TraceTelemetry m_telemetry;
    TraceVideo m_video;
    TraceSpeaker m_speaker;
    TraceExport m_export;
    TracePrompts m_prompts;
    TraceWindow m_window;
    PlayerCommands m_commands;
    int m_videoChunks = 0;
    std::int64_t m_tagsRead = 0;
    bool m_walkTooLong = false;
    int m_filesPlayed = 0;
    bool m_started = false;
    bool m_endedRun = false;
};
