/*
 * Collects from one recording what surrounds a chosen moment: stills, GPS records, acceleration
 * samples, card settings and events. GatherIncident sets the moment and the window first, because
 * IncidentVisitor reads them from the same IncidentData it fills during the walk. The checks on
 * the frames follow the walk, since the first and last capture times are known only then. The GPS
 * clock difference found on the way is corrected for the card's time zone at the end.
 */
#include "incident_data.h"

#include "gps_point.h"
#include "settings_choices.h"
#include "settings_text.h"
#include "sha256.h"

#include <cstdio>
#include <fstream>

namespace evidence {

namespace {

constexpr asd::CaptureMicros kSecond = 1000000;
// How far from its moment a still may be taken: the latest frame within this before
// it, or else the first one within this after it.
constexpr asd::CaptureMicros kStillReach = 2 * kSecond;

std::optional<DeviceSettings> CardSettings(const std::filesystem::path& recording) {
    // Leads from "card/data/rec" to "card/configs/basic_conf"; the path is made absolute so that a
    // bare file name has two parents as well.
    const auto file =
        std::filesystem::absolute(recording).parent_path().parent_path() / "configs" / "basic_conf";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string text(kSettingsTextMax, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Cuts the buffer to the bytes actually read; text beyond kSettingsTextMax is not looked at.
    text.resize(static_cast<std::size_t>(in.gcount()));
    DeviceSettings settings;
    ResetReadDefaults(settings);
    ParseSettings(text, settings);
    return settings;
}

class IncidentVisitor : public asd::RecordingVisitor {
public:
    explicit IncidentVisitor(IncidentData& data) : m_data(data) {
        // Creates a slot for each offset on channel 1, then on channel 0. A slot whose jpeg is
        // still empty after the walk found no frame within reach.
        for (int channel : {1, 0}) {
            for (int offset : kStillOffsets) {
                m_data.stills.push_back({offset, channel, 0, {}});
            }
        }
    }

    void OnFrame(const asd::WalkFrame& frame) override {
        if (!m_seenFrame) {
            m_data.firstCapture = frame.capture;
            m_seenFrame = true;
        }
        m_data.lastCapture = frame.capture;
        // Done before the test for a usable picture, so a damaged frame still counts for the
        // capture times. The last frame walked at or before the moment wins.
        if (frame.capture <= m_data.at) {
            m_data.momentFrame = frame.capture;
        }
        if (frame.jpeg == nullptr || !frame.whole) {
            return;
        }
        for (Still& still : m_data.stills) {
            const asd::CaptureMicros target = m_data.at + still.offset * kSecond;
            // Each later frame that still fits replaces the one before it. For a target at 10 s,
            // frames at 9.0 and 9.9 s are stored in turn, and one at 10.1 s is then refused
            // because the slot is filled.
            const bool before = frame.capture <= target && frame.capture > target - kStillReach;
            const bool firstAfter = still.jpeg.empty() && frame.capture > target &&
                                    frame.capture <= target + kStillReach;
            if (still.channel == frame.header.channel && (before || firstAfter)) {
                still.capture = frame.capture;
                still.jpeg.assign(reinterpret_cast<const char*>(frame.jpeg), frame.size);
            }
        }
    }

    void OnGps(const asd::GpsRecord& record, const asd::WalkStamp& stamp) override {
        if (!stamp.capture) {
            return;
        }
        const asd::CaptureMicros capture = *stamp.capture;
        if (!m_gpsClock) {
            if (const auto utc = asd::GpsUtcSeconds(record)) {
                // Taken once, from the first record that has both a capture time and a UTC time: a
                // capture at 7205 s with UTC 3600 s gives 3605 s.
                m_gpsClock = static_cast<double>(capture) / kSecond - static_cast<double>(*utc);
            }
        }
        if (capture <= m_data.at) {
            m_data.momentGps = TimedGps{capture, record};
        }
        // Remembers only the latest record before the window. It is added once a record inside the
        // window arrives, so with a window from 100 s and records at 98, 99 and 101 s the list
        // begins with 99.
        if (capture < m_data.from) {
            m_beforeWindow = TimedGps{capture, record};
        } else if (capture <= m_data.to) {
            if (m_beforeWindow) {
                m_data.gps.push_back(*m_beforeWindow);
                m_beforeWindow.reset();
            }
            m_data.gps.push_back({capture, record});
        }
    }

    void OnGSensor(const asd::GSensorSample& sample, const asd::WalkStamp& stamp) override {
        if (stamp.capture && *stamp.capture >= m_data.from && *stamp.capture <= m_data.to) {
            m_data.gsamples.push_back({*stamp.capture, sample});
        }
    }

    std::optional<double> GpsClock() const { return m_gpsClock; }

private:
    IncidentData& m_data;
    bool m_seenFrame = false;
    std::optional<TimedGps> m_beforeWindow;
    std::optional<double> m_gpsClock;
};

} // namespace

// Minutes to add to UTC for the card's local time, or nothing when the setting is not an index
// into kTimeZones or the entry's text has another form.
std::optional<int> ZoneOffsetMinutes(const DeviceSettings& settings) {
    if (settings.timeZone < 0 || settings.timeZone >= static_cast<int>(kTimeZoneCount)) {
        return std::nullopt;
    }
    char sign = 0;
    int hours = 0, minutes = 0;
    if (std::sscanf(kTimeZones[static_cast<std::size_t>(settings.timeZone)].text, " GMT%c%d:%d",
                    &sign, &hours, &minutes) != 3) {
        return std::nullopt;
    }
    // The sign is read apart from the hours, so "GMT-0:30" gives -30, where a signed zero would
    // lose it. "GMT-3:30" gives -210, and -150 with daylight saving.
    const int offset = (sign == '-' ? -1 : 1) * (hours * 60 + minutes);
    return offset + (settings.daylightSaving == 1 ? 60 : 0);
}

std::optional<IncidentData> GatherIncident(const std::filesystem::path& recording,
                                           asd::CaptureMicros at, double beforeSeconds,
                                           double afterSeconds, std::string& error) {
    IncidentData data;
    data.recording = recording;
    data.at = at;
    // Fractions of a second survive, as the product is formed before the cast: 2.5 s becomes
    // 2500000.
    data.from = at - static_cast<asd::CaptureMicros>(beforeSeconds * kSecond);
    data.to = at + static_cast<asd::CaptureMicros>(afterSeconds * kSecond);
    const auto digest = DigestFile(recording, error);
    if (!digest) {
        return std::nullopt;
    }
    data.fileSize = digest->size;
    data.sha256 = digest->sha256;
    IncidentVisitor visitor(data);
    const auto walked = asd::WalkRecording(recording.string(), visitor, error);
    if (!walked) {
        return std::nullopt;
    }
    if (walked->frames == 0) {
        error = "the recording holds no video frame";
        return std::nullopt;
    }
    // Both ends are allowed. The frame count is tested first, because without a frame these two
    // times were never set by the walk.
    if (at < data.firstCapture || at > data.lastCapture) {
        error = "the moment lies outside the recording's capture times";
        return std::nullopt;
    }
    data.header = walked->header;
    data.info = walked->info;
    data.frames = walked->frames;
    data.settings = CardSettings(recording);
    if (auto clock = visitor.GpsClock()) {
        const auto zone = data.settings ? ZoneOffsetMinutes(*data.settings) : std::nullopt;
        // Capture times are taken as local, so the zone is removed: 3605 s in a zone of +60
        // minutes leaves an offset of 5 s. Without a known zone the full difference stays.
        data.clockOffset = *clock - (zone ? *zone * 60.0 : 0.0);
    }
    data.events = EventsInRange(recording, data.from, data.to);
    return data;
}

} // namespace evidence
