// The engine's callee roles as `asdtool trace` stands them in: each prints its events
// through the event writer; the decoders are the real ones and the overlay text is
// built by the presenter's own code. All run on the playback thread, as the script's
// commands do.
#pragma once

#include "jpeg_decoder.h"
#include "playback_callees.h"
#include "trace_events.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

// The face as the main window keeps it, shared by the slider, the window and the script.
struct TraceFace {
    std::map<std::string, bool> transportEnabled; // an element not in it is enabled
    // Disabled until a file opens, while a seek runs and after a file ended. A seek
    // released on a disabled slider does nothing.
    bool sliderEnabled = false;
};

class TraceSlider : public PositionCallees {
public:
    TraceSlider(TraceEvents& events, TraceFace& face) : m_events(events), m_face(face) {}
    void SliderSetRange(int, int) override {}
    void SliderSetPos(int position) override;
    void SliderEndOfFile() override;

private:
    TraceEvents& m_events;
    TraceFace& m_face;
};

class TraceTelemetry : public TelemetryCallees {
public:
    explicit TraceTelemetry(TraceEvents& events) : m_events(events) {}
    void SetSpeed(int) override {}
    void SetUnitText(const char* text) override;
    void SetGps(const asd::GpsRecord& record) override;
    void SetPosition(const char* latitude, const char* longitude) override;
    void SetHistory(GSensorHistory&, int) override {}
    void AddSample(const asd::GSensorSample& sample, int index) override;
    void SetIndex(int index) override;

private:
    TraceEvents& m_events;
};

class TraceVideo : public VideoCallees {
public:
    TraceVideo(TraceEvents& events, std::array<CJpegDecoder, 2>& decoders)
        : m_events(events), m_decoders(decoders) {}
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

private:
    TraceEvents& m_events;
    std::array<CJpegDecoder, 2>& m_decoders;
    std::string m_vehicleNumber;
    int m_fileVersion = 0;
    std::array<std::string, 2> m_dateText;
    std::array<std::string, 2> m_overlayText;
};

// Takes every block at once, so the engine never waits for it.
class TraceSpeaker : public SpeakerCallees {
public:
    explicit TraceSpeaker(TraceEvents& events) : m_events(events) {}
    std::uint32_t SpeakerGetPosition() override { return m_bytes; }
    int SpeakerWrite(const std::uint8_t* block, std::uint32_t length) override;
    void Reset() { m_bytes = 0; }

private:
    TraceEvents& m_events;
    std::uint32_t m_bytes = 0;
};

// The sound an export would write; frames and progress print nothing.
class TraceExport : public ExportCallees {
public:
    explicit TraceExport(TraceEvents& events) : m_events(events) {}
    void AviWriteFrame(int, const FrameBitmapInfo&, const std::uint8_t*, int,
                       const char*) override {}
    void AviWriteSound(int channel, const std::uint8_t* block, std::uint32_t length) override;
    void AviProgress(int, int) override {}

private:
    TraceEvents& m_events;
};

// The password prompt answers with the given password (none: cancelled).
class TracePrompts : public PromptCallees {
public:
    TracePrompts(TraceEvents& events, std::optional<std::string> password)
        : m_events(events), m_password(std::move(password)) {}
    void ShowMessage(const std::string& text, const std::string& caption) override;
    std::optional<std::string> ChooseFolder(const std::string&) override { return std::nullopt; }
    int AskPassword(const char* expected) override;

private:
    TraceEvents& m_events;
    std::optional<std::string> m_password;
};

class TraceWindow : public WindowCallees {
public:
    TraceWindow(TraceEvents& events, TraceFace& face) : m_events(events), m_face(face) {}
    void StateWritten(PlayerState state, bool direct) override;
    void EnableTransportButtons(bool enabled) override;
    void ShowLogos(bool) override {}
    void RecordingEndsEarly(std::uint64_t cutAt, const std::string& notice) override;

private:
    TraceEvents& m_events;
    TraceFace& m_face;
};
