// The headless owner of `asdtool trace`: every callee of the engine is a stand-in
// that prints one JSON event per line; the decoders are the real ones and the
// overlay text is built by the presenter's own code. Commands of the script run
// through the player's command code at their triggers, on the playback thread.
#pragma once

#include "jpeg_decoder.h"
#include "playback_observer.h"
#include "player_commands.h"
#include "trace_script.h"
#include "transport_elements.h"

#include <array>
#include <map>
#include <nlohmann/json.hpp>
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

class TraceOwner : public PositionCallees,
                   public TelemetryCallees,
                   public VideoCallees,
                   public SpeakerCallees,
                   public ExportCallees,
                   public PromptCallees,
                   public WindowCallees,
                   public PlaybackClock,
                   public PlaybackObserver,
                   public CommandHost {
public:
    // `out` null: no event is built or written (the fuzzer only needs the walk).
    TraceOwner(EngineState& state, TraceOptions options, std::ostream* out,
               TraceDecoders& decoders);

    // True when trace itself ended the run (then the caller prints the stop event).
    bool EndedRun() const { return m_endedRun; }
    // True when the walk read more tags than the options allow.
    bool WalkTooLong() const { return m_walkTooLong; }
    // Every role of the engine's callees.
    PlaybackCallees Callees() { return {this, this, this, this, this, this, this}; }

    // PromptCallees
    void ShowMessage(const std::string& text, const std::string& caption) override;
    std::optional<std::string> ChooseFolder(const std::string&) override { return std::nullopt; }
    int AskPassword(const char* expected) override;

    // PositionCallees
    void SliderSetRange(int, int) override {}
    void SliderSetPos(int position) override;
    void SliderEndOfFile() override;

    // TelemetryCallees
    void SetSpeed(int) override {}
    void SetUnitText(const char* text) override;
    void SetGps(const asd::GpsRecord& record) override;
    void SetPosition(const char* latitude, const char* longitude) override;
    void SetHistory(GSensorHistory&, int) override {}
    void AddSample(const asd::GSensorSample& sample, int index) override;
    void SetIndex(int index) override;

    // VideoCallees
    const std::uint8_t* Decode(int channel, const std::uint8_t* data, std::uint32_t length,
                               int width, int height) override;
    void ResetDecoder(int channel) override;
    void Present(int channel, const std::uint8_t* frame, int rectIndex, int width, int height,
                 int rowOrder, std::int32_t seconds, std::int32_t microseconds) override;
    void SetVehicleNumber(const char* text) override;
    void SetFileVersion(int version) override { m_fileVersion = version; }
    void SetFilePath(const char*) override {}
    void SetDateText(int channel, const char* text) override;
    void GetOverlayText(int channel, char* out, std::size_t size) override;

    // SpeakerCallees
    std::uint32_t SpeakerGetPosition() override { return m_speakerBytes; }
    int SpeakerWrite(const std::uint8_t* block, std::uint32_t length) override;

    // ExportCallees
    void AviWriteFrame(int, const FrameBitmapInfo&, const std::uint8_t*, int,
                       const char*) override {}
    void AviWriteSound(int channel, const std::uint8_t* block, std::uint32_t length) override;
    void AviProgress(int, int) override {}

    // WindowCallees
    void StateWritten(PlayerState state, bool direct) override;
    void EnableTransportButtons(bool enabled) override;
    void ShowLogos(bool) override {}
    void RecordingEndsEarly(std::uint64_t cutAt, const std::string& notice) override;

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
    void ResetSpeaker() override { m_speakerBytes = 0; }
    void ResetDisplays() override {}
    void SetVolume(double) override {}
    void BeginSeekOnSlider() override { m_sliderEnabled = false; }

private:
    using Event = nlohmann::ordered_json;
    // Writes the event `build` returns as one line; builds nothing without an output.
    template <typename BuildEvent> void Emit(BuildEvent build);
    void Run(ScriptCommand& command);
    void EndRun();

    TraceOptions m_options;
    std::ostream* m_out;
    PlayerCommands m_commands;
    std::array<CJpegDecoder, 2>& m_decoders;
    std::map<std::string, bool> m_transportEnabled;
    // The slider as the main window keeps it: disabled until a file opens, while a
    // seek runs and after a file ended. A seek released on it then does nothing.
    bool m_sliderEnabled = false;
    std::string m_vehicleNumber;
    int m_fileVersion = 0;
    std::array<std::string, 2> m_dateText;
    std::array<std::string, 2> m_overlayText;
    std::uint32_t m_speakerBytes = 0;
    int m_videoChunks = 0;
    std::int64_t m_tagsRead = 0;
    bool m_walkTooLong = false;
    int m_filesPlayed = 0;
    bool m_started = false;
    bool m_endedRun = false;
};
