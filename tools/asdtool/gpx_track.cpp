/*
 * Turns the GPS records of recordings into GPX 1.1 text. ReadGpxTrack walks a file with a
 * collector that converts each record through GpxPointOf, and GpxDocument writes the finished
 * tracks as one document. The steps are separate so that an export can gather its points during
 * playback and call GpxDocument without a second walk.
 */
#include "gpx_track.h"

#include "gps_point.h"
#include "json_text.h"
#include "recording_walk.h"

#include <filesystem>

namespace {

// Fills the caller's track during the walk; it holds only a reference, so the track must outlive
// it.
class GpsCollector : public asd::RecordingVisitor {
public:
    explicit GpsCollector(GpxTrack& track) : m_track(track) {}

    void OnStart(const asd::AsdHeader&, const asd::VehicleInfoBlock& info) override {
        m_track.speedUnit = asd::SpeedUnitText(info.speedUnit);
    }
    void OnGps(const asd::GpsRecord& record, const asd::WalkStamp&) override {
        if (auto point = GpxPointOf(record)) {
            m_track.points.push_back(std::move(*point));
        } else {
            // Records without a usable position are counted here, so the caller can tell how many
            // are absent from the track.
            ++m_track.leftOut;
        }
    }

private:
    GpxTrack& m_track;
};

// Text for XML: bytes of 0x80 and above as the characters of the same code, markup escaped,
// control characters that XML cannot hold replaced.
std::string XmlText(const std::string& bytes) {
    std::string out;
    // The text is passed as a C string and therefore ends at its first zero byte.
    for (char c : JsonText(bytes.c_str())) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            // Without the cast, a signed char of 0x80 or above would be negative, count as below
            // 0x20 and turn into a question mark. A tab is kept; a line break is replaced.
            out += (static_cast<unsigned char>(c) < 0x20 && c != '\t') ? '?' : c;
        }
    }
    return out;
}

} // namespace

// Both coordinates are needed, so a record lacking either gives no point. A missing time does not
// drop the point.
std::optional<GpxPoint> GpxPointOf(const asd::GpsRecord& record) {
    auto latitude = asd::DecimalLatitude(record);
    auto longitude = asd::DecimalLongitude(record);
    if (!latitude || !longitude) {
        return std::nullopt;
    }
    return GpxPoint{std::move(*latitude), std::move(*longitude), asd::GpsUtcText(record),
                    record.speed, record.heading};
}

std::optional<GpxTrack> ReadGpxTrack(const std::string& path, std::string& error) {
    GpxTrack track;
    track.name = std::filesystem::path(path).filename().string();
    GpsCollector collector(track);
    // A failed walk discards the points gathered so far. A readable recording without GPS records
    // still returns a track, with no points.
    if (!asd::WalkRecording(path, collector, error)) {
        return std::nullopt;
    }
    return track;
}

std::string GpxDocument(const std::vector<GpxTrack>& tracks) {
    std::string gpx = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<gpx version=\"1.1\" creator=\"asdtool\" "
                      "xmlns=\"http://www.topografix.com/GPX/1/1\" "
                      "xmlns:asd=\"urn:asdtool:gpx:1\">\n";
    for (const GpxTrack& track : tracks) {
        gpx += "  <trk>\n    <name>" + XmlText(track.name) + "</name>\n";
        // The GPX schema wants a track's extensions after its name and before its segments, so
        // this block must stay here.
        if (!track.speedUnit.empty()) {
            gpx += "    <extensions><asd:speedunit>" + XmlText(track.speedUnit) +
                   "</asd:speedunit></extensions>\n";
        }
        gpx += "    <trkseg>\n";
        for (const GpxPoint& p : track.points) {
            gpx += "      <trkpt lat=\"" + p.latitude + "\" lon=\"" + p.longitude + "\">";
            // The time is optional, and the schema places it before the extensions.
            if (p.time) {
                gpx += "<time>" + *p.time + "</time>";
            }
            // GPX 1.1 has no speed or heading element for a point, so both go into the asd
            // namespace declared on the root.
            gpx += "<extensions><asd:speed>" + std::to_string(p.speed) +
                   "</asd:speed><asd:heading>" + std::to_string(p.heading) +
                   "</asd:heading></extensions></trkpt>\n";
        }
        gpx += "    </trkseg>\n  </trk>\n";
    }
    gpx += "</gpx>\n";
    return gpx;
}
