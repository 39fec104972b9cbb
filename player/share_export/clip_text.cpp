/*
 * Produces the telemetry text for a moment of the clip, along with the zone label and the
 * character conversion that go with it. ClipTelemetry holds the latest GPS record and a queue of G
 * readings, which LineAt both reads and trims, so readings must arrive in time order and lines be
 * asked for in forward order. RecorderZoneLabel finds the settings by the recording's path and
 * leaves the formatting to ZoneLabel.
 */
#include "clip_text.h"

#include "overlay_text.h"
#include "settings_choices.h"
#include "settings_text.h"
#include "telemetry_text.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

constexpr asd::CaptureMicros kPeakWindow = 1000000;
// The settings file is a few hundred bytes; more is not a settings file.
constexpr std::size_t kMaxSettingsBytes = 4096;
// G-sensor values are 1/1024 g.
constexpr double kRawPerG = 1024.0;

} // namespace

std::string ZoneLabel(int zone, bool daylightSaving) {
    if (zone < 0 || static_cast<std::size_t>(zone) >= kTimeZones.size()) {
        return {};
    }
    // " GMT+05:45": sign, hours, minutes.
    int sign = 1, hours = 0, minutes = 0;
    char signChar = '+';
    if (std::sscanf(kTimeZones[static_cast<std::size_t>(zone)].text, " GMT%c%d:%d", &signChar,
                    &hours, &minutes) != 3) {
        return {};
    }
    sign = signChar == '-' ? -1 : 1;
    // Working in signed minutes lets daylight saving cross zero: -03:30 becomes -210 + 60 = -150,
    // shown as -02:30, and -01:00 becomes +00:00.
    int total = sign * (hours * 60 + minutes) + (daylightSaving ? 60 : 0);
    const char shown = total < 0 ? '-' : '+';
    total = std::abs(total);
    char text[16];
    std::snprintf(text, sizeof text, "GMT%c%02d:%02d", shown, total / 60, total % 60);
    return text;
}

std::string RecorderZoneLabel(const std::string& recordingPath) {
    namespace fs = std::filesystem;
    // Made absolute first, so that a bare file name also has parent folders to climb.
    const fs::path settings =
        fs::absolute(recordingPath).parent_path().parent_path() / "configs" / "basic_conf";
    std::ifstream in(settings, std::ios::binary);
    if (!in) {
        return {};
    }
    std::string text(kMaxSettingsBytes, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Cuts the buffer to the bytes really read; a file shorter than the buffer would otherwise
    // leave trailing zeros in the text.
    text.resize(static_cast<std::size_t>(in.gcount()));
    DeviceSettings values;
    ResetReadDefaults(values);
    ParseSettings(text, values);
    return ZoneLabel(values.timeZone, values.daylightSaving == 1);
}

std::string Latin1ToUtf8(std::string_view text) {
    std::string utf8;
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the test below; as
        // unsigned, 0xE9 becomes 0xC3 0xA9.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
        } else {
            utf8 += static_cast<char>(0xC0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

void ClipTelemetry::OnGps(const asd::GpsRecord& record) {
    m_gps = record;
}

void ClipTelemetry::OnGSensor(const asd::GSensorSample& sample, asd::CaptureMicros capture) {
    const double x = sample.x, y = sample.y, z = sample.z;
    // The length of the vector does not depend on how the sensor is turned: (0, 0, 1024) and
    // (1024, 0, 0) both give 1 g.
    const double g = std::sqrt(x * x + y * y + z * z) / kRawPerG;
    m_samples.push_back({capture, g});
}

std::string ClipTelemetry::LineAt(asd::CaptureMicros capture) {
    // A reading exactly one second old is dropped. Dropped readings are gone for good, so a later
    // call for an earlier moment would miss them.
    while (!m_samples.empty() && m_samples.front().capture <= capture - kPeakWindow) {
        m_samples.pop_front();
    }
    const auto seconds = static_cast<std::int32_t>(capture / 1000000);
    // The overlay's "<vehicle>  YYYY-MM-DD hh:mm:ss " without the vehicle and the blank.
    std::string line{TextToDraw(FormatOverlayText("", seconds).substr(2))};
    if (!m_zone.empty()) {
        line += " " + m_zone;
    }
    if (m_gps) {
        line += "  " + telemetry::SpeedText(m_gps->speed, m_unit);
        const telemetry::PositionLines position = telemetry::PositionText(*m_gps);
        line += "  " + position.latitude + " " + position.longitude;
    }
    // No magnitude is negative, so -1 marks an empty window and a true 0 g is still printed.
    double peak = -1;
    for (const GSample& sample : m_samples) {
        // Readings later than this moment may already be queued; they are passed over here but
        // kept for the next lines.
        if (sample.capture <= capture) {
            peak = std::max(peak, sample.g);
        }
    }
    if (peak >= 0) {
        char text[32];
        std::snprintf(text, sizeof text, "  peak %.2f g", peak);
        line += text;
    }
    return line;
}
