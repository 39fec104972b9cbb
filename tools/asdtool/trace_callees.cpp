/*
 * Turns the engine's calls into JSON events. Each event is built inside a lambda that Emit skips
 * when there is no output, so whatever later calls rely on, such as the face's flags, the overlay
 * text and the speaker's byte count, must be changed outside it. Text that may hold raw bytes
 * passes through JsonText first, since nlohmann's dump throws on invalid UTF-8 by default.
 */
#include "trace_callees.h"

#include "json_text.h"
#include "overlay_text.h"
#include "sound_block.h"
#include "transport_elements.h"

#include <cstdio>

using Event = TraceEvents::Event;

namespace {

// JsonText needs a terminated string, so the letter becomes one first; a zero byte gives an empty
// text.
std::string Hemisphere(char c) {
    return c == 0 ? std::string() : JsonText(std::string(1, c).c_str());
}

} // namespace

void TraceSlider::SliderSetPos(int position) {
    m_events.Emit([&]() -> Event { return {{"ev", "slider"}, {"pos", position}}; });
}

void TraceSlider::SliderEndOfFile() {
    // Set outside the event so that the slider is disabled after the end with or without an
    // output.
    m_face.sliderEnabled = false;
    m_events.Emit([&]() -> Event { return {{"ev", "slider"}, {"op", "end"}}; });
}

void TraceTelemetry::SetUnitText(const char* text) {
    m_events.Emit([&]() -> Event { return {{"ev", "unit"}, {"text", JsonText(text)}}; });
}

void TraceTelemetry::SetGps(const asd::GpsRecord& r) {
    m_events.Emit([&]() -> Event {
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

void TraceTelemetry::SetPosition(const char* latitude, const char* longitude) {
    m_events.Emit([&]() -> Event {
        return {{"ev", "map"}, {"lat", JsonText(latitude)}, {"lon", JsonText(longitude)}};
    });
}

// Shares the event name gsensor with SetIndex; op tells an added sample from a moved index.
void TraceTelemetry::AddSample(const asd::GSensorSample& s, int index) {
    m_events.Emit([&]() -> Event {
        return {{"ev", "gsensor"}, {"op", "add"}, {"index", index},
                {"x", s.x},        {"y", s.y},    {"z", s.z}};
    });
}

void TraceTelemetry::SetIndex(int index) {
    m_events.Emit([&]() -> Event {
        return {{"ev", "gsensor"}, {"op", "index"}, {"index", index}};
    });
}

const std::uint8_t* TraceVideo::Decode(int channel, const std::uint8_t* data, std::uint32_t length,
                                       int width, int height) {
    return m_decoders[channel].Decode(data, length, width, height);
}

// Each channel has a decoder of its own, so a reset for one camera leaves the other's untouched.
void TraceVideo::ResetDecoder(int channel) {
    m_decoders[channel].Reset();
}

// Rebuilds the channel's overlay text from the vehicle number and the frame's seconds on each
// call, since GetOverlayText hands that text out later. The event shows what SelectOverlayText
// returns for it, the file version and the date text, so those must be set before the frame they
// belong to.
void TraceVideo::Present(int channel, const std::uint8_t*, int rectIndex, int, int height, int,
                         std::int32_t seconds, std::int32_t) {
    m_overlayText[channel] = FormatOverlayText(m_vehicleNumber, seconds);
    m_events.Emit([&]() -> Event {
        const std::string& shown =
            SelectOverlayText(m_overlayText[channel], m_fileVersion, m_dateText[channel]);
        return {{"ev", "present"},
                {"ch", channel},
                {"rect", rectIndex},
                {"height", height},
                {"overlay", JsonText(shown.c_str())}};
    });
}

void TraceVideo::SetVehicleNumber(const char* text) {
    m_vehicleNumber = text;
    m_events.Emit([&]() -> Event { return {{"ev", "vehicle"}, {"text", JsonText(text)}}; });
}

void TraceVideo::SetDateText(int channel, const char* text) {
    m_dateText[channel] = text;
}

void TraceVideo::GetOverlayText(int channel, char* out, std::size_t size) {
    // snprintf cuts the text to size - 1 characters and ends it with a zero: size 4 turns "ABCDE"
    // into "ABC".
    std::snprintf(out, size, "%s", m_overlayText[channel].c_str());
}

int TraceSpeaker::SpeakerWrite(const std::uint8_t* block, std::uint32_t length) {
    m_events.Emit([&]() -> Event {
        return {{"ev", "sound"}, {"to", "speaker"}, {"zeros", CountZeroByteValues(block, length)}};
    });
    // SpeakerGetPosition returns this sum, so a block counts as played once written: two blocks of
    // 800 bytes give 1600.
    m_bytes += length;
    return 1;
}

void TraceExport::AviWriteSound(int channel, const std::uint8_t* block, std::uint32_t length) {
    m_events.Emit([&]() -> Event {
        return {{"ev", "sound"},
                {"to", channel == 0 ? "avi0" : "avi1"},
                {"zeros", CountZeroByteValues(block, length)}};
    });
}

void TracePrompts::ShowMessage(const std::string& text, const std::string& caption) {
    m_events.Emit([&]() -> Event {
        return {{"ev", "message"},
                {"caption", JsonText(caption.c_str())},
                {"text", JsonText(text.c_str())}};
    });
}

// Gives 0 for a match and -1 for both a cancelled prompt and a wrong password. Only the wrong one
// shows a message, and its event comes before the password event.
int TracePrompts::AskPassword(const char* expected) {
    int result = -1;
    if (m_password) {
        if (*m_password == expected) {
            result = 0;
        } else {
            ShowMessage("Invalid password. Please try again.", "Error");
        }
    }
    m_events.Emit([&]() -> Event {
        return {{"ev", "password"}, {"expected", JsonText(expected)}, {"result", result}};
    });
    return result;
}

void TraceWindow::StateWritten(PlayerState state, bool direct) {
    m_events.Emit([&]() -> Event {
        return {{"ev", "state"}, {"state", PlayerStateName(state)}, {"direct", direct}};
    });
}

// Prints no event; it changes only the shared face, where the slider follows the buttons.
void TraceWindow::EnableTransportButtons(bool enabled) {
    m_face.sliderEnabled = enabled;
    for (const char* name : kTransportElements) {
        m_face.transportEnabled[name] = enabled;
    }
}

void TraceWindow::RecordingEndsEarly(std::uint64_t cutAt, const std::string& notice) {
    m_events.Emit([&]() -> Event {
        return {{"ev", "ends_early"}, {"byte", cutAt}, {"text", JsonText(notice.c_str())}};
    });
}
