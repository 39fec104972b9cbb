// What an incident report shows about one moment of a recording, gathered in one walk:
// the file, the recorder's settings from its card, GPS records, G samples and the
// stills around the moment. No Qt.
#pragma once

#include "asd_format.h"
#include "device_settings.h"
#include "recording_walk.h"
#include "report_events.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace evidence {

// Seconds from the moment of the stills, front and rear each.
inline constexpr std::array<int, 6> kStillOffsets = {-5, -2, -1, 0, 1, 2};
// The speed table's first and last second from the moment.
inline constexpr int kSpeedTableFrom = -10;
inline constexpr int kSpeedTableTo = 5;

struct TimedGps {
    asd::CaptureMicros capture;
    asd::GpsRecord record;
};

struct TimedG {
    asd::CaptureMicros capture;
    asd::GSensorSample sample;
};

struct Still {
    int offset = 0;  // seconds from the moment
    int channel = 0; // 1 front, 0 rear
    asd::CaptureMicros capture = 0;
    std::string jpeg; // the recording's bytes, unchanged; empty when no frame is near
};

struct IncidentData {
    std::filesystem::path recording;
    std::uint64_t fileSize = 0;
    std::string sha256;
    asd::AsdHeader header;
    asd::VehicleInfoBlock info;
    int frames = 0; // positions counted
    asd::CaptureMicros firstCapture = 0, lastCapture = 0;
    std::optional<DeviceSettings> settings; // from the card, when it holds a settings file

    asd::CaptureMicros at = 0, from = 0, to = 0; // the moment and the window around it
    asd::CaptureMicros momentFrame = 0;          // capture time of the frame shown at `at`
    std::optional<TimedGps> momentGps;           // the latest record at or before `at`
    std::vector<TimedGps> gps;                   // in the window (and the one before it)
    std::vector<TimedG> gsamples;                // in the window
    std::vector<Still> stills;                   // front then rear, in kStillOffsets order
    // The recorder's clock minus GPS time, in seconds, from the first GPS record with
    // a valid date; the recorder's time zone taken out when the card names it.
    std::optional<double> clockOffset;
    std::vector<ReportEvent> events;
};

// Reads the recording once. Nothing, and why in `error`, when it cannot be read, has
// no frames, or `at` lies outside its frames' capture times.
std::optional<IncidentData> GatherIncident(const std::filesystem::path& recording,
                                           asd::CaptureMicros at, double beforeSeconds,
                                           double afterSeconds, std::string& error);

// The card's time zone as minutes east of UTC, daylight saving included; none when
// the index names no zone.
std::optional<int> ZoneOffsetMinutes(const DeviceSettings& settings);

} // namespace evidence
