// The headless owner of `asdtool export`: the engine's export mode writes into the
// real AVI writers; the decoders are the real ones and the export text is built
// from the presenter's own overlay code. Other callees keep nothing, and the run
// ends when the engine waits paused (the export duration was reached).
#pragma once

#include "export_writers.h"
#include "gpx_track.h"
#include "jpeg_decoder.h"
#include "playback_callees.h"
#include "playback_clock.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class ExportOwner : public TelemetryCallees,
                    public VideoCallees,
                    public ExportCallees,
                    public PromptCallees,
                    public PlaybackClock {
public:
    // `progress` receives the recording seconds exported so far.
    ExportOwner(EngineState& state, ExportWriters& writers, UserPrompts& prompts,
                std::function<void(int)> progress, std::string password);

    // The GPS points handled while the export was active.
    const std::vector<GpxPoint>& Track() const { return m_track; }
    std::string SpeedUnit() const { return m_unit; }
    // No slider, speaker or window: no block is played, so the engine never waits for one.
    PlaybackCallees Callees() {
        return {.telemetry = this, .video = this, .exporting = this, .prompts = this};
    }

    // PromptCallees
    void ShowMessage(const std::string& text, const std::string& caption) override;
    std::optional<std::string> ChooseFolder(const std::string&) override { return std::nullopt; }
    int AskPassword(const char* expected) override;

    // TelemetryCallees: the speed unit and the GPS track.
    void SetSpeed(int) override {}
    void SetUnitText(const char* text) override { m_unit = text; }
    void SetGps(const asd::GpsRecord& record) override;
    void SetPosition(const char*, const char*) override {}
    void SetHistory(GSensorHistory&, int) override {}
    void AddSample(const asd::GSensorSample&, int) override {}
    void SetIndex(int) override {}

    // VideoCallees: the decoders and the overlay text of the export.
    const std::uint8_t* Decode(int channel, const std::uint8_t* data, std::uint32_t length,
                               int width, int height) override;
    void ResetDecoder(int channel) override;
    void Present(int channel, const std::uint8_t*, int, int, int, int, std::int32_t seconds,
                 std::int32_t) override;
    void SetVehicleNumber(const char* text) override { m_vehicleNumber = text; }
    void SetFileVersion(int) override {}
    void SetFilePath(const char*) override {}
    void SetDateText(int, const char*) override {}
    void GetOverlayText(int channel, char* out, std::size_t size) override;

    // ExportCallees
    void AviWriteFrame(int channel, const FrameBitmapInfo& info, const std::uint8_t* frame,
                       int position, const char* text) override;
    void AviWriteSound(int channel, const std::uint8_t* block, std::uint32_t length) override;
    void AviProgress(int wParam, int lParam) override;

    // PlaybackClock: nothing waits.
    std::uint32_t TickCount() override { return 0; }
    void WaitForFrame(int, std::uint32_t) override {}
    void PausedWait() override;
    void SoundWait() override {}

private:
    EngineState& m_state;
    ExportWriters& m_writers;
    UserPrompts& m_prompts;
    std::function<void(int)> m_progress;
    std::string m_password;
    std::array<CJpegDecoder, 2> m_decoders;
    std::string m_vehicleNumber;
    std::array<std::string, 2> m_overlayText;
    std::string m_unit;
    std::vector<GpxPoint> m_track;
};
