#include "gpx_track.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "json_text.h"
#include "recording_walk.h"

namespace {

// "ddd.ddd" with at most three whole digits and a value up to `limit`, signed by the
// hemisphere letter.
std::optional<std::string> SignedDegrees(const char* text, char hemisphere, char positive,
                                         char negative, int limit) {
    if (hemisphere != positive && hemisphere != negative) {
        return std::nullopt;
    }
    const std::string value = text;
    const std::size_t point = value.find('.');
    const std::string whole = value.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : value.substr(point + 1);
    const auto allDigits = [](const std::string& digits) {
        return std::all_of(digits.begin(), digits.end(),
                           [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    };
    if (whole.empty() || whole.size() > 3 || !allDigits(whole) || !allDigits(fraction) ||
        (point != std::string::npos && fraction.empty())) {
        return std::nullopt;
    }
    const int degrees = std::stoi(whole);
    const bool beyond = degrees > limit ||
                        (degrees == limit && fraction.find_first_not_of('0') != std::string::npos);
    if (beyond) {
        return std::nullopt;
    }
    return hemisphere == negative ? "-" + value : value;
}

std::optional<std::string> PointTime(const asd::GpsRecord& r) {
    const long long year = 2000LL + r.year;
    if (year < 0 || year > 9999 || r.month < 1 || r.month > 12 || r.day < 1 || r.day > 31 ||
        r.hour < 0 || r.hour > 23 || r.minute < 0 || r.minute > 59 || r.second < 0 ||
        r.second > 60) {
        return std::nullopt;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:%02d:%02dZ", year, r.month, r.day,
                  r.hour, r.minute, r.second);
    return text;
}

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
            out += (static_cast<unsigned char>(c) < 0x20 && c != '\t') ? '?' : c;
        }
    }
    return out;
}

} // namespace

std::optional<GpxPoint> GpxPointOf(const asd::GpsRecord& record) {
    auto latitude = SignedDegrees(record.latitude, record.latitudeHemisphere, 'N', 'S', 90);
    auto longitude = SignedDegrees(record.longitude, record.longitudeHemisphere, 'E', 'W', 180);
    if (!latitude || !longitude) {
        return std::nullopt;
    }
    return GpxPoint{std::move(*latitude), std::move(*longitude), PointTime(record), record.speed,
                    record.heading};
}

std::optional<GpxTrack> ReadGpxTrack(const std::string& path, std::string& error) {
    GpxTrack track;
    track.name = std::filesystem::path(path).filename().string();
    GpsCollector collector(track);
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
        if (!track.speedUnit.empty()) {
            gpx += "    <extensions><asd:speedunit>" + XmlText(track.speedUnit) +
                   "</asd:speedunit></extensions>\n";
        }
        gpx += "    <trkseg>\n";
        for (const GpxPoint& p : track.points) {
            gpx += "      <trkpt lat=\"" + p.latitude + "\" lon=\"" + p.longitude + "\">";
            if (p.time) {
                gpx += "<time>" + *p.time + "</time>";
            }
            gpx += "<extensions><asd:speed>" + std::to_string(p.speed) +
                   "</asd:speed><asd:heading>" + std::to_string(p.heading) +
                   "</asd:heading></extensions></trkpt>\n";
        }
        gpx += "    </trkseg>\n  </trk>\n";
    }
    gpx += "</gpx>\n";
    return gpx;
}
