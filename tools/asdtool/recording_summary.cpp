#include "recording_summary.h"

#include "asd_walk.h"

#include <algorithm>

namespace {

class SummaryVisitor : public asd::ChunkVisitor {
public:
    explicit SummaryVisitor(RecordingSummary& summary) : m_summary(summary) {}

    void OnVideo(const asd::VideoFrameHeader& header, const std::uint8_t*,
                 std::uint32_t size) override {
        CountFrame(header);
        if (size == header.jpegLength) {
            ++m_wholeFrames;
        }
    }
    void OnOversizedVideo(const asd::VideoFrameHeader& header) override {
        ++m_summary.rejected.oversizedVideo;
        CountFrame(header);
        ++m_wholeFrames; // skipped by its length, which lies inside the file
    }
    void OnBadVideo(const asd::VideoFrameHeader&) override { ++m_summary.rejected.badVideo; }
    void OnSound(const asd::SoundBlockHeader&, const asd::SoundBlock&) override {
        ++m_summary.chunks.sound;
    }
    void OnGps(const asd::GpsRecord&) override { ++m_summary.chunks.gps; }
    void OnGSensor(const asd::GSensorSample&) override { ++m_summary.chunks.gsensor; }
    void OnDroppedGSensor(const asd::GSensorSample&) override {
        ++m_summary.chunks.gsensor;
        ++m_summary.rejected.droppedGSensor;
    }
    void OnUnknownTag(std::uint16_t) override { ++m_summary.rejected.unknownTags; }

    int WholeFrames() const { return m_wholeFrames; }

private:
    void CountFrame(const asd::VideoFrameHeader& header) {
        ++m_summary.chunks.video;
        CameraSummary& camera = m_summary.cameras[header.channel];
        if (camera.frames++ == 0) {
            camera.firstSeconds = header.seconds;
            camera.firstMicros = header.microseconds;
        }
        camera.lastSeconds = header.seconds;
        camera.lastMicros = header.microseconds;
    }

    RecordingSummary& m_summary;
    int m_wholeFrames = 0;
};

double Seconds(std::int32_t s, std::int32_t us) {
    return s + us / 1e6;
}

} // namespace

double RecordingSummary::DurationSeconds() const {
    bool any = false;
    double first = 0, last = 0;
    for (const CameraSummary& camera : cameras) {
        if (camera.frames == 0) {
            continue;
        }
        const double f = Seconds(camera.firstSeconds, camera.firstMicros);
        const double l = Seconds(camera.lastSeconds, camera.lastMicros);
        first = any ? std::min(first, f) : f;
        last = any ? std::max(last, l) : l;
        any = true;
    }
    return any ? last - first : 0.0;
}

std::optional<RecordingSummary> SummarizeRecording(const std::string& path, std::string& error) {
    asd::AsdReader reader;
    switch (reader.Open(path.c_str())) {
    case asd::AsdReader::OpenStatus::CannotOpen:
        error = "cannot open";
        return std::nullopt;
    case asd::AsdReader::OpenStatus::ShortHeader:
        error = "shorter than the 28-byte header";
        return std::nullopt;
    case asd::AsdReader::OpenStatus::Opened:
        break;
    }
    if (!reader.HasSupportedFormat()) {
        error = "not an ASD recording of version 5 to 8 (magic " +
                std::to_string(reader.Header().magic) + ", version " +
                std::to_string(reader.Header().version) + ")";
        return std::nullopt;
    }
    RecordingSummary summary;
    summary.header = reader.Header();
    if (summary.header.version == 8) {
        reader.ReadVehicleInfo(summary.info);
    }
    SummaryVisitor visitor(summary);
    summary.gpsEnded = asd::WalkForward(reader, visitor) == asd::WalkEnd::GpsHour;
    // The frames counted as the playback position counts them.
    if (!summary.gpsEnded && reader.EndsEarly(summary.chunks.video)) {
        summary.cut = RecordingSummary::Cut{reader.FileSize(), visitor.WholeFrames()};
    }
    return summary;
}
