#include "event_detection.h"

#include "event_rules.h"
#include "rec_info.h"
#include "recording_walk.h"

#include <filesystem>

namespace events {

namespace {

constexpr double kKmhPerMph = 1.609344;
constexpr double kKmhPerKnot = 1.852;

// Collects the G samples and GPS records with their places on the timeline; records
// before the first frame are placed at it once it is known.
class SeriesCollector : public asd::RecordingVisitor {
public:
    explicit SeriesCollector(RecordingSeries& series) : m_series(series) {}

    void OnStart(const asd::AsdHeader& header, const asd::VehicleInfoBlock& info) override {
        // Only version 8 names a unit; the others record km/h.
        const int unit = header.version == 8 ? info.speedUnit : 0;
        m_kmhPerUnit = unit == 1 ? kKmhPerMph : unit == 2 ? kKmhPerKnot : 1.0;
        m_series.speedUnit = unit == 1 ? "mph" : unit == 2 ? "knots" : "km/h";
    }
    void OnFrame(const asd::WalkFrame& frame) override {
        if (!m_sawFrame) {
            m_sawFrame = true;
            m_series.firstFrameMicros = frame.capture;
        }
    }
    void OnGps(const asd::GpsRecord& record, const asd::WalkStamp& stamp) override {
        m_earlyGps += m_sawFrame ? 0 : 1;
        // The walk has checked the hour; minutes and seconds are the file's claim.
        const bool timeOfDay =
            record.minute >= 0 && record.minute < 60 && record.second >= 0 && record.second <= 60;
        m_series.gps.push_back(
            {.place = Place(stamp),
             .speed = record.speed,
             .speedKmh = record.speed * m_kmhPerUnit,
             .heading = record.heading,
             .secondOfDay =
                 timeOfDay ? record.hour * 3600 + record.minute * 60 + record.second : -1});
    }
    void OnGSensor(const asd::GSensorSample& sample, const asd::WalkStamp& stamp) override {
        m_earlySamples += m_sawFrame ? 0 : 1;
        m_series.samples.push_back(
            {.place = Place(stamp), .x = sample.x, .y = sample.y, .z = sample.z});
    }
    bool ReadsMedia() const override { return false; }

    bool SawFrame() const { return m_sawFrame; }
    // Records read before the first frame have no capture time of their own: they are
    // shown with the first frame.
    void PlaceEarlyRecordsAtTheFirstFrame() {
        for (std::size_t i = 0; i < m_earlySamples; ++i) {
            m_series.samples[i].place.captureMicros = m_series.firstFrameMicros;
        }
        for (std::size_t i = 0; i < m_earlyGps; ++i) {
            m_series.gps[i].place.captureMicros = m_series.firstFrameMicros;
        }
    }

private:
    TimelinePlace Place(const asd::WalkStamp& stamp) {
        if (!m_sawFrame) {
            return {};
        }
        return {*stamp.capture, stamp.position};
    }

    RecordingSeries& m_series;
    double m_kmhPerUnit = 1.0;
    bool m_sawFrame = false;
    std::size_t m_earlySamples = 0;
    std::size_t m_earlyGps = 0;
};

} // namespace

std::optional<std::vector<DetectedEvent>>
DetectEvents(const std::string& path, const EventThresholds& thresholds, std::string& error) {
    RecordingSeries series;
    SeriesCollector collector(series);
    if (!asd::WalkRecording(path, collector, error)) {
        return std::nullopt;
    }
    if (!collector.SawFrame()) {
        return std::vector<DetectedEvent>{};
    }
    collector.PlaceEarlyRecordsAtTheFirstFrame();
    const std::filesystem::path file(path);
    CRecInfo index;
    index.Load(file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path());
    const RecInfoEntry entry = index.Lookup(file.filename().string());
    series.indexSource = entry.source;
    series.indexNumber = entry.number;
    return FindEvents(series, thresholds);
}

} // namespace events
