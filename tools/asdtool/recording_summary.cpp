/*
 * Counts what a single walk of a recording reports. The visitor writes its tallies straight into
 * the summary while the walk runs; the header, vehicle information and end-of-file findings are
 * copied from the walk's result afterwards. The duration is not stored but worked out on demand
 * from each camera's first and last capture time.
 */
#include "recording_summary.h"

#include "recording_walk.h"

#include <algorithm>

namespace {

class SummaryVisitor : public asd::RecordingVisitor {
public:
    explicit SummaryVisitor(RecordingSummary& summary) : m_summary(summary) {}

    void OnFrame(const asd::WalkFrame& frame) override {
        // A frame without picture data is noted as oversized and still counts as a video chunk and
        // as a frame of its camera.
        if (frame.jpeg == nullptr) {
            ++m_summary.rejected.oversizedVideo;
        }
        ++m_summary.chunks.video;
        CameraSummary& camera = m_summary.cameras[frame.header.channel];
        // The old count is tested, so only the first frame sets the start time.
        if (camera.frames++ == 0) {
            camera.firstSeconds = frame.header.seconds;
            camera.firstMicros = frame.header.microseconds;
        }
        camera.lastSeconds = frame.header.seconds;
        camera.lastMicros = frame.header.microseconds;
    }
    void OnSound(const asd::WalkSound&) override { ++m_summary.chunks.sound; }
    void OnGps(const asd::GpsRecord&, const asd::WalkStamp&) override { ++m_summary.chunks.gps; }
    void OnGSensor(const asd::GSensorSample&, const asd::WalkStamp&) override {
        ++m_summary.chunks.gsensor;
    }
    void OnRejected(asd::RejectedChunk kind) override {
        switch (kind) {
        case asd::RejectedChunk::Video:
            ++m_summary.rejected.badVideo;
            break;
        case asd::RejectedChunk::GSensor:
            // A dropped sample counts both as a G-sensor chunk and as a rejection; bad video and
            // unknown tags count only as rejections.
            ++m_summary.chunks.gsensor;
            ++m_summary.rejected.droppedGSensor;
            break;
        case asd::RejectedChunk::Tag:
            ++m_summary.rejected.unknownTags;
            break;
        }
    }

private:
    RecordingSummary& m_summary;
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
        // The first camera with frames sets both ends, so the initial zeros never enter the
        // comparison. Spans of 10.0 to 70.0 and 10.5 to 70.5 give 60.5.
        first = any ? std::min(first, f) : f;
        last = any ? std::max(last, l) : l;
        any = true;
    }
    return any ? last - first : 0.0;
}

std::optional<RecordingSummary> SummarizeRecording(const std::string& path, std::string& error) {
    RecordingSummary summary;
    SummaryVisitor visitor(summary);
    const std::optional<asd::WalkResult> walk = asd::WalkRecording(path, visitor, error);
    if (!walk) {
        return std::nullopt;
    }
    summary.header = walk->header;
    summary.info = walk->info;
    summary.gpsEnded = walk->gpsEnded;
    if (walk->cutAt) {
        summary.cut = RecordingSummary::Cut{*walk->cutAt, walk->wholeFrames};
    }
    return summary;
}
