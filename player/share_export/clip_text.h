// The line of telemetry burned into each clip picture and written as its subtitle:
// "2026-03-14 08:30:13 GMT+01:00  42 Km/h  37.5665 N 126.9780 E  peak 1.02 g".
// No Qt.
#pragma once

#include "asd_format.h"
#include "recording_walk.h"

#include <deque>
#include <optional>
#include <string>
#include <string_view>

// The recorder's time zone as its settings file beside the recordings names it
// (DATA/../configs/basic_conf), daylight saving time included: "GMT+01:00". Empty when
// the card holds no settings file.
std::string RecorderZoneLabel(const std::string& recordingPath);

// "GMT+01:00" for zone index `zone` of the settings' list, an hour later with daylight
// saving time; empty for an index outside the list.
std::string ZoneLabel(int zone, bool daylightSaving);

// The single-byte text of a recording (Latin-1) as UTF-8, for the subtitle track.
std::string Latin1ToUtf8(std::string_view text);

// Follows what the recording says over time and gives the line for a moment.
class ClipTelemetry {
public:
    void SetZone(std::string zone) { m_zone = std::move(zone); }
    void SetSpeedUnit(std::string unit) { m_unit = std::move(unit); }
    void OnGps(const asd::GpsRecord& record);
    void OnGSensor(const asd::GSensorSample& sample, asd::CaptureMicros capture);

    // The date and time to the second as the recorder's clock shows it, with the zone;
    // then, once the recording gave them, speed, position and the peak G of the second
    // before `capture`.
    std::string LineAt(asd::CaptureMicros capture);

private:
    struct GSample {
        asd::CaptureMicros capture;
        double g;
    };

    std::string m_zone;
    std::string m_unit;
    std::optional<asd::GpsRecord> m_gps;
    std::deque<GSample> m_samples; // the last second's, oldest first
};
