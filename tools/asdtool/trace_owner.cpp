#include "trace_owner.h"

#include "json_text.h"
#include "overlay_text.h"
#include "sound_block.h"
#include "tick_count.h"

#include <cstdio>
#include <cstring>

namespace {

const char* DecodeName(PlaybackObserver::DecodeResult result) {
    switch (result) {
    case PlaybackObserver::DecodeResult::Ok:
        return "ok";
    case PlaybackObserver::DecodeResult::Failed:
        return "failed";
    case PlaybackObserver::DecodeResult::Skipped:
        return "skipped";
    }
    return "";
}

std::string Hemisphere(char c) {
    return c == 0 ? std::string() : JsonText(std::string(1, c).c_str());
}

} // namespace

TraceDecoders::TraceDecoders() {
    for (CJpegDecoder& decoder : channels) {
        decoder.Init();
    }
}

TraceOwner::TraceOwner(EngineState& state, TraceOptions options, std::ostream* out,
                       TraceDecoders& decoders)
    : m_options(std::move(options)), m_out(out), m_commands(state, Callees(), *this, *this),
      m_decoders(decoders.channels) {}

template <typename BuildEvent> void TraceOwner::Emit(BuildEvent build) {
    if (m_out != nullptr) {
        *m_out << build().dump(-1, ' ', true) << '\n';
    }
}

void TraceOwner::Run(ScriptCommand& command) {
    command.fired = true;
    switch (command.kind) {
    case ScriptCommand::Kind::Click:
        m_commands.OnSkinClick(command.element.c_str());
        break;
    case ScriptCommand::Kind::Speed:
        m_commands.OnSkinValue("PlaySpeedControl", command.value);
        break;
    case ScriptCommand::Kind::Seek:
        if (m_sliderEnabled) {
            m_commands.OnSeekReleased(command.value);
        }
        break;
    }
}

// Ends the run as the user would: the stop command, before the playlist looks at the state.
void TraceOwner::EndRun() {
    if (m_endedRun) {
        return;
    }
    m_endedRun = true;
    m_commands.StopSequence();
}

void TraceOwner::RecordingEndsEarly(std::uint64_t cutAt, const std::string& notice) {
    Emit([&]() -> Event {
        return {{"ev", "ends_early"}, {"byte", cutAt}, {"text", JsonText(notice.c_str())}};
    });
}

void TraceOwner::ShowMessage(const std::string& text, const std::string& caption) {
    Emit([&]() -> Event {
        return {{"ev", "message"},
                {"caption", JsonText(caption.c_str())},
                {"text", JsonText(text.c_str())}};
    });
}

void TraceOwner::SliderSetPos(int position) {
    Emit([&]() -> Event { return {{"ev", "slider"}, {"pos", position}}; });
}

void TraceOwner::SliderEndOfFile() {
    m_sliderEnabled = false;
    Emit([&]() -> Event { return {{"ev", "slider"}, {"op", "end"}}; });
}

void TraceOwner::SetUnitText(const char* text) {
    Emit([&]() -> Event { return {{"ev", "unit"}, {"text", JsonText(text)}}; });
}

void TraceOwner::SetGps(const asd::GpsRecord& r) {
    Emit([&]() -> Event {
        std::string date = FormatGpsDateText(r.year, r.month, r.day, r.hour, r.minute, r.second);
        date.pop_back(); // the line feed the video text ends with
        return {{"ev", "gps"},
                {"lat", JsonText(r.latitude)},
                {"latH", Hemisphere(r.latitudeHemisphere)},
                {"lon", JsonText(r.longitude)},
                {"lonH", Hemisphere(r.longitudeHemisphere)},
                {"speed", r.speed},
                {"heading", r.heading},
                {"date", date}};
    });
}

void TraceOwner::SetPosition(const char* latitude, const char* longitude) {
    Emit([&]() -> Event {
        return {{"ev", "map"}, {"lat", JsonText(latitude)}, {"lon", JsonText(longitude)}};
    });
}

void TraceOwner::AddSample(const asd::GSensorSample& s, int index) {
    Emit([&]() -> Event {
        return {{"ev", "gsensor"}, {"op", "add"}, {"index", index},
                {"x", s.x},        {"y", s.y},    {"z", s.z}};
    });
}

void TraceOwner::SetIndex(int index) {
    Emit([&]() -> Event { return {{"ev", "gsensor"}, {"op", "index"}, {"index", index}}; });
}

const std::uint8_t* TraceOwner::Decode(int channel, const std::uint8_t* data, std::uint32_t length,
                                       int width, int height) {
    return m_decoders[channel].Decode(data, length, width, height);
}

void TraceOwner::ResetDecoder(int channel) {
    m_decoders[channel].Reset();
}

void TraceOwner::Present(int channel, const std::uint8_t*, int rectIndex, int, int height, int,
                         std::int32_t seconds, std::int32_t) {
    m_overlayText[channel] = FormatOverlayText(m_vehicleNumber, seconds);
    Emit([&]() -> Event {
        const std::string& shown =
            SelectOverlayText(m_overlayText[channel], m_fileVersion, m_dateText[channel]);
        return {{"ev", "present"},
                {"ch", channel},
                {"rect", rectIndex},
                {"height", height},
                {"overlay", JsonText(shown.c_str())}};
    });
}

void TraceOwner::SetVehicleNumber(const char* text) {
    m_vehicleNumber = text;
    Emit([&]() -> Event { return {{"ev", "vehicle"}, {"text", JsonText(text)}}; });
}

void TraceOwner::SetDateText(int channel, const char* text) {
    m_dateText[channel] = text;
}

void TraceOwner::GetOverlayText(int channel, char* out, std::size_t size) {
    std::snprintf(out, size, "%s", m_overlayText[channel].c_str());
}

int TraceOwner::SpeakerWrite(const std::uint8_t* block, std::uint32_t length) {
    Emit([&]() -> Event {
        return {{"ev", "sound"}, {"to", "speaker"}, {"zeros", CountZeroByteValues(block, length)}};
    });
    m_speakerBytes += length;
    return 1;
}

void TraceOwner::AviWriteSound(int channel, const std::uint8_t* block, std::uint32_t length) {
    Emit([&]() -> Event {
        return {{"ev", "sound"},
                {"to", channel == 0 ? "avi0" : "avi1"},
                {"zeros", CountZeroByteValues(block, length)}};
    });
}

int TraceOwner::AskPassword(const char* expected) {
    int result = -1;
    if (m_options.password) {
        if (*m_options.password == expected) {
            result = 0;
        } else {
            ShowMessage("Invalid password. Please try again.", "Error");
        }
    }
    Emit([&]() -> Event {
        return {{"ev", "password"}, {"expected", JsonText(expected)}, {"result", result}};
    });
    return result;
}

void TraceOwner::StateWritten(PlayerState state, bool direct) {
    Emit([&]() -> Event {
        return {{"ev", "state"}, {"state", PlayerStateName(state)}, {"direct", direct}};
    });
}

void TraceOwner::EnableTransportButtons(bool enabled) {
    m_sliderEnabled = enabled;
    for (const char* name : kTransportElements) {
        m_transportEnabled[name] = enabled;
    }
}

bool TraceOwner::IsElementActive(const char* name) {
    const auto found = m_transportEnabled.find(name);
    return found == m_transportEnabled.end() || found->second;
}

std::uint32_t TraceOwner::TickCount() {
    return MonotonicTickCount();
}

void TraceOwner::WaitForFrame(int interval, std::uint32_t delay) {
    Emit([&]() -> Event { return {{"ev", "pace"}, {"interval", interval}, {"delay", delay}}; });
}

void TraceOwner::PausedWait() {
    for (ScriptCommand& command : m_options.script) {
        if (command.trigger == ScriptCommand::Trigger::Idle && !command.fired) {
            Run(command);
            return;
        }
    }
    EndRun();
}

void TraceOwner::FileStarting(int index, const char* path) {
    if (!m_started) {
        m_started = true;
        for (ScriptCommand& command : m_options.script) {
            if (command.trigger == ScriptCommand::Trigger::Start && !command.fired) {
                Run(command);
            }
        }
    }
    Emit([&]() -> Event { return {{"ev", "file"}, {"index", index}, {"path", JsonText(path)}}; });
}

void TraceOwner::FileEnded(int result) {
    Emit([&]() -> Event { return {{"ev", "end"}, {"result", result}}; });
    if (++m_filesPlayed >= m_options.files) {
        EndRun();
    }
}

void TraceOwner::HeaderRead(const asd::AsdHeader& header) {
    Emit([&]() -> Event {
        return {{"ev", "header"}, {"version", header.version}, {"frames", header.frameCount}};
    });
}

void TraceOwner::TagRead(std::int64_t, std::uint16_t) {
    if (m_options.tagLimit > 0 && ++m_tagsRead > m_options.tagLimit && !m_walkTooLong) {
        m_walkTooLong = true;
        EndRun();
    }
}

void TraceOwner::VideoHandled(const asd::VideoFrameHeader& h, int counter, DecodeResult result) {
    Emit([&]() -> Event {
        return {{"ev", "video"},      {"ch", h.channel},
                {"width", h.width},   {"height", h.height},
                {"sec", h.seconds},   {"usec", h.microseconds},
                {"counter", counter}, {"decode", DecodeName(result)}};
    });
    ++m_videoChunks;
    for (ScriptCommand& command : m_options.script) {
        if (command.trigger == ScriptCommand::Trigger::Video && !command.fired &&
            command.videoNumber == m_videoChunks) {
            Run(command);
        }
    }
}

void TraceOwner::ExportAccounted(int elapsed, int seconds) {
    Emit([&]() -> Event { return {{"ev", "export"}, {"elapsed", elapsed}, {"seconds", seconds}}; });
}
