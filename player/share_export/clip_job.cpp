#include "clip_job.h"

#include "clip_camera.h"
#include "clip_encoder.h"
#include "clip_layout.h"
#include "clip_text.h"
#include "overlay_painter.h"

#include <QImage>
#include <QPainter>

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace {

using asd::CaptureMicros;

constexpr CaptureMicros kSecond = 1000000;
// The next recording continues the clip when it starts this close to the last frame.
constexpr CaptureMicros kSeamTolerance = 2 * kSecond;
constexpr int kSoundRate = 8000;
constexpr int kSoundChannels = 2;
// A sound block later than the sound so far by more than this is placed after silence.
constexpr CaptureMicros kSoundSlack = 300000;
constexpr int kNominalFrameRate = 15;

CaptureMicros MicrosOf(double seconds) {
    return static_cast<CaptureMicros>(std::llround(seconds * 1e6));
}

// "YYYY-MM-DD HH:MM:SS" as seconds since 1970, the clock split as UTC (as the overlay
// shows capture times).
std::optional<CaptureMicros> ParseCaptureText(const std::string& text) {
    int year, month, day, hour, minute, second;
    char tail;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month, &day, &hour, &minute,
                    &second, &tail) != 6) {
        return std::nullopt;
    }
    using namespace std::chrono;
    const year_month_day date{std::chrono::year{year}, std::chrono::month{unsigned(month)},
                              std::chrono::day{unsigned(day)}};
    if (!date.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59) {
        return std::nullopt;
    }
    const auto time = sys_days{date} + hours{hour} + minutes{minute} + seconds{second};
    return time.time_since_epoch().count() * kSecond;
}

// Where the clip starts and ends on the capture clock; no end: where the recordings end.
struct Bounds {
    CaptureMicros start = 0;
    std::optional<CaptureMicros> end;
};

CaptureMicros Resolve(const ClipTime& time, CaptureMicros first) {
    return time.capture ? *time.capture : first + MicrosOf(time.offsetSeconds);
}

Bounds ResolveRange(const ClipRange& range, CaptureMicros first) {
    Bounds bounds;
    if (range.around) {
        const CaptureMicros at = Resolve(*range.around, first);
        bounds.start = at - MicrosOf(range.before);
        bounds.end = at + MicrosOf(range.after);
        return bounds;
    }
    bounds.start = range.from ? Resolve(*range.from, first) : first;
    if (range.to) {
        bounds.end = Resolve(*range.to, first);
    } else if (range.seconds) {
        bounds.end = bounds.start + MicrosOf(*range.seconds);
    }
    return bounds;
}

class ClipVisitor : public asd::RecordingVisitor {
public:
    ClipVisitor(const ClipRequest& request, const ClipControl& control, ClipEncoder& encoder,
                ClipResult& result)
        : m_request(request), m_control(control), m_encoder(encoder), m_result(result),
          m_primary(request.layout == ClipLayout::Rear ? 0 : 1) {}

    // Called before each recording's walk.
    void BeginRecording(std::size_t index, std::string zone) {
        m_index = index;
        m_firstOfFile = true;
        m_text.SetZone(std::move(zone));
        m_tookPictures = false;
    }
    bool Stopped() const { return m_stop; }
    // Whether the clip reaches the requested end (to within a frame).
    bool ReachedEnd() const {
        return m_reachedEnd || (m_bounds && m_bounds->end && m_zero &&
                                m_lastPicture + m_interval * 3 / 2 >= *m_bounds->end);
    }
    bool TookPictures() const { return m_tookPictures; }
    std::optional<CaptureMicros> End() const { return m_bounds ? m_bounds->end : std::nullopt; }

    // Writes the last cue; the clip's length.
    void Close() {
        if (!m_zero) {
            return;
        }
        const CaptureMicros end = m_lastPicture + m_interval - *m_zero;
        FlushSound(VideoSamples(), true);
        if (!m_cueText.empty()) {
            m_encoder.WriteCue(Latin1ToUtf8(m_cueText), m_cueStart,
                               std::max<CaptureMicros>(end - m_cueStart, 1));
        }
        m_result.seconds = static_cast<double>(end) / 1e6;
    }

    void OnStart(const asd::AsdHeader& header, const asd::VehicleInfoBlock& info) override {
        m_fileFrames = static_cast<int>(header.frameCount);
        if (info.passwordFlag != 0 && m_control.password != info.password) {
            Fail(m_request.files[m_index] + ": " +
                 (m_control.password.empty() ? "the recording is protected: its password is needed"
                                             : "the password does not match"));
            return;
        }
        if (m_result.speedUnit.empty()) {
            m_result.speedUnit = asd::SpeedUnitText(info.speedUnit);
            m_text.SetSpeedUnit(m_result.speedUnit);
        }
    }

    void OnFrame(const asd::WalkFrame& frame) override {
        const int channel = frame.header.channel;
        m_position = frame.position;
        if (m_firstOfFile) {
            m_firstOfFile = false;
            if (!SeamContinues(frame.capture)) {
                return;
            }
        }
        if (!m_bounds) {
            m_bounds = ResolveRange(m_request.range, frame.capture);
            if (m_bounds->end && *m_bounds->end <= m_bounds->start) {
                Fail("the clip's end is not after its start");
                return;
            }
        }
        m_lastFrame = std::max(m_lastFrame.value_or(frame.capture), frame.capture);
        if (!LayoutShows(m_request.layout, channel)) {
            return;
        }
        ClipCamera& camera = m_cameras[static_cast<std::size_t>(channel)];
        std::optional<CaptureMicros>& last = m_lastTaken[static_cast<std::size_t>(channel)];
        // Frames of the next recording that the previous one already showed.
        if (last && frame.capture <= *last) {
            return;
        }
        if (channel == m_primary && m_bounds->end && frame.capture >= *m_bounds->end) {
            m_stop = m_reachedEnd = true;
            return;
        }
        last = frame.capture;
        if (frame.jpeg == nullptr || !frame.whole) {
            return; // a frame the file does not hold: the last picture repeats
        }
        if (frame.capture < m_bounds->start) {
            camera.Keep(frame.jpeg, frame.size, frame.header.height);
            return;
        }
        camera.Decode(frame.jpeg, frame.size, frame.header.height);
        if (channel == m_primary) {
            // The frame interval, from two frames of the main camera in a row.
            if (m_lastPrimary && !m_carried) {
                m_interval = std::clamp<CaptureMicros>(frame.capture - *m_lastPrimary, 1, kSecond);
            }
            m_lastPrimary = frame.capture;
            m_carried = false;
            Emit(frame.capture);
        } else if (m_zero && (m_carried || frame.capture - m_lastPicture > m_interval * 5 / 4)) {
            // The main camera's frame is overdue (missing for a while): the other camera
            // carries the clip.
            m_carried = true;
            Emit(frame.capture);
        }
    }

    void OnSound(const asd::WalkSound& sound) override {
        if (m_request.sound == ClipSound::None || !m_zero || !sound.stamp.capture ||
            *sound.stamp.capture < *m_zero) {
            return;
        }
        const std::int64_t due = (*sound.stamp.capture - *m_zero) * kSoundRate / kSecond;
        const std::int64_t held = SoundHeld();
        if (due - held > kSoundSlack * kSoundRate / kSecond) {
            m_soundPending.resize(m_soundPending.size() +
                                  static_cast<std::size_t>((due - held) * kSoundChannels));
        }
        const std::size_t at = m_soundPending.size();
        m_soundPending.resize(at + asd::kSoundValues); // silence unless the block sounds
        if (sound.audible) {
            asd::SoundBlock block;
            asd::SoundAsLittleEndian(sound, block);
            for (std::size_t i = 0; i < asd::kSoundValues; ++i) {
                m_soundPending[at + i] =
                    static_cast<std::int16_t>(block[2 * i] | (block[2 * i + 1] << 8));
            }
        }
        FlushSound(VideoSamples());
    }

    void OnGps(const asd::GpsRecord& record, const asd::WalkStamp& stamp) override {
        m_text.OnGps(record);
        if (m_zero && stamp.capture && *stamp.capture >= *m_zero) {
            m_result.gps.push_back(record);
        }
    }

    void OnGSensor(const asd::GSensorSample& sample, const asd::WalkStamp& stamp) override {
        if (stamp.capture) {
            m_text.OnGSensor(sample, *stamp.capture);
        }
    }

    bool Finished() const override {
        return m_stop || (m_control.cancel != nullptr && m_control.cancel->load());
    }

    void Fail(std::string error) {
        if (m_result.error.empty()) {
            m_result.error = std::move(error);
        }
        m_stop = true;
    }

private:
    // False (and the clip ends here, with a note) when this recording does not follow
    // the previous one closely enough.
    bool SeamContinues(CaptureMicros first) {
        if (m_index == 0 || !m_lastFrame) {
            return true;
        }
        const CaptureMicros gap = first - *m_lastFrame;
        if (gap > kSeamTolerance || gap < -kSeamTolerance) {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%.1f", static_cast<double>(gap) / 1e6);
            const std::string text =
                "the clip ends with " +
                std::filesystem::path(m_request.files[m_index - 1]).filename().string() + ": " +
                std::filesystem::path(m_request.files[m_index]).filename().string() + " starts " +
                seconds + " s after its last frame, not within 2 s";
            m_result.note = text;
            m_stop = true;
            return false;
        }
        return true;
    }

    void Emit(CaptureMicros capture) {
        if (!m_zero) {
            m_zero = capture;
            m_result.first = capture;
        }
        CameraPictures pictures;
        pictures.front = m_cameras[1].Picture();
        pictures.rear = m_cameras[0].Picture();
        ComposeClipPicture(m_request, pictures, m_picture);
        const ClipSize size = ClipPictureSize(m_request.layout);
        const std::string line = m_text.LineAt(capture);
        {
            QImage image(m_picture.data(), size.width, size.height, size.width * 3,
                         QImage::Format_BGR888);
            QPainter painter(&image);
            DrawBottomLine(painter, size.height, line);
        }
        const CaptureMicros at = capture - *m_zero;
        if (!m_encoder.WritePicture(m_picture, at)) {
            m_stop = m_writeFailed = true;
            return;
        }
        // One cue per second of the clock, with the line as it read at its start.
        if (capture / kSecond != m_cueSecond) {
            if (!m_cueText.empty()) {
                m_encoder.WriteCue(Latin1ToUtf8(m_cueText), m_cueStart, at - m_cueStart);
            }
            m_cueSecond = capture / kSecond;
            m_cueStart = at;
            m_cueText = line;
        }
        m_lastPicture = capture;
        FlushSound(VideoSamples());
        m_tookPictures = true;
        ++m_result.pictures;
        if (m_control.progress) {
            m_control.progress(Progress(capture));
        }
    }

    double Progress(CaptureMicros capture) const {
        if (m_bounds && m_bounds->end) {
            return std::clamp(static_cast<double>(capture - m_bounds->start) /
                                  static_cast<double>(*m_bounds->end - m_bounds->start),
                              0.0, 1.0);
        }
        // To the end of the recordings: by the frames counted in the file's header.
        const double inFile =
            m_fileFrames > 0 ? std::min(1.0, static_cast<double>(m_position) / m_fileFrames) : 0;
        return (static_cast<double>(m_index) + inFile) /
               static_cast<double>(m_request.files.size());
    }

    // Samples (per channel) written and waiting.
    std::int64_t SoundHeld() const {
        return m_soundSamples + static_cast<std::int64_t>(m_soundPending.size() / kSoundChannels);
    }
    // Samples (per channel) from the clip's start to the end of its last picture.
    std::int64_t VideoSamples() const {
        return m_zero ? (m_lastPicture + m_interval - *m_zero) * kSoundRate / kSecond : 0;
    }

    // Writes the sound waiting up to `limit` samples (the sound never runs past the
    // pictures); at the clip's end, silence fills the sound up to the limit and what
    // lies beyond it is dropped.
    void FlushSound(std::int64_t limit, bool end = false) {
        if (m_request.sound == ClipSound::None || m_writeFailed) {
            return;
        }
        if (end && SoundHeld() < limit) {
            m_soundPending.resize(
                static_cast<std::size_t>((limit - m_soundSamples) * kSoundChannels));
        }
        const std::int64_t samples = std::clamp<std::int64_t>(
            limit - m_soundSamples, 0,
            static_cast<std::int64_t>(m_soundPending.size() / kSoundChannels));
        if (samples == 0) {
            return;
        }
        const auto values = static_cast<std::size_t>(samples * kSoundChannels);
        if (!m_encoder.WriteSound(m_soundPending.data(), values)) {
            m_stop = m_writeFailed = true;
            return;
        }
        m_soundPending.erase(m_soundPending.begin(),
                             m_soundPending.begin() + static_cast<std::ptrdiff_t>(values));
        m_soundSamples += samples;
    }

    const ClipRequest& m_request;
    const ClipControl& m_control;
    ClipEncoder& m_encoder;
    ClipResult& m_result;
    const int m_primary;                 // the channel whose frames pace the clip
    std::array<ClipCamera, 2> m_cameras; // by channel
    // Capture time of the latest frame of each camera taken (by channel).
    std::array<std::optional<CaptureMicros>, 2> m_lastTaken;
    ClipTelemetry m_text;
    std::optional<Bounds> m_bounds;
    std::optional<CaptureMicros> m_zero; // capture time of the clip's first picture
    std::optional<CaptureMicros> m_lastPrimary;
    std::optional<CaptureMicros> m_lastFrame; // the latest frame's, across recordings
    CaptureMicros m_lastPicture = 0;
    CaptureMicros m_interval = kSecond / kNominalFrameRate;
    std::vector<std::uint8_t> m_picture;
    std::string m_cueText;
    CaptureMicros m_cueStart = 0;
    CaptureMicros m_cueSecond = -1;
    std::int64_t m_soundSamples = 0;          // written
    std::vector<std::int16_t> m_soundPending; // interleaved, not yet written
    std::size_t m_index = 0;
    bool m_firstOfFile = true;
    bool m_tookPictures = false;
    bool m_carried = false;     // the other camera's frames carry the clip
    bool m_stop = false;        // the walk ends: the clip is complete, failed or cut short
    bool m_writeFailed = false; // the encoder refused a write (Finish reports why)
    bool m_reachedEnd = false;
    int m_fileFrames = 0; // the header's frame count of the recording walked
    int m_position = 0;   // the position of its latest frame
};

} // namespace

bool ParseClipTime(const std::string& text, ClipTime& time) {
    if (const auto capture = ParseCaptureText(text)) {
        time = ClipTime{0, capture};
        return true;
    }
    double seconds = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, seconds);
    if (error != std::errc{} || rest != end || !std::isfinite(seconds)) {
        return false;
    }
    time = ClipTime{seconds, std::nullopt};
    return true;
}

ClipResult RunClip(const ClipRequest& request, const ClipControl& control) {
    ClipResult result;
    if (request.files.empty()) {
        result.error = "no recording given";
        return result;
    }
    const ClipSize size = ClipPictureSize(request.layout);
    Mp4ClipFormat format;
    format.width = size.width;
    format.height = size.height;
    format.crf = request.crf;
    format.preset = request.preset.empty() ? kDefaultPreset : request.preset;
    format.frameRate = kNominalFrameRate;
    format.soundRate = request.sound == ClipSound::None ? 0 : kSoundRate;
    format.soundChannels = kSoundChannels;

    ClipEncoder encoder;
    if (const std::error_code error = encoder.Open(request.out, format)) {
        result.error = request.out + ": " + error.message();
        return result;
    }
    ClipVisitor visitor(request, control, encoder, result);
    for (std::size_t i = 0; i < request.files.size() && !visitor.Stopped(); ++i) {
        if (control.cancel != nullptr && control.cancel->load()) {
            break;
        }
        const std::string& path = request.files[i];
        visitor.BeginRecording(i, RecorderZoneLabel(path));
        std::string error;
        const auto walked = asd::WalkRecording(path, visitor, error);
        if (!walked) {
            visitor.Fail(path + ": " + error);
            break;
        }
        result.recordings += visitor.TookPictures() ? 1 : 0;
    }
    if (control.cancel != nullptr && control.cancel->load()) {
        result.cancelled = true;
        if (!control.keepOnCancel || result.pictures == 0) {
            encoder.Cancel();
            result.error = "cancelled";
            return result;
        }
        result.note = "cancelled: the clip keeps what was written";
    }
    if (result.error.empty() && result.pictures == 0) {
        result.error = "no frame of the recordings lies in the clip's stretch";
    }
    if (!result.error.empty()) {
        encoder.Cancel();
        return result;
    }
    visitor.Close();
    if (const std::error_code error = encoder.Finish()) {
        result.error = request.out + ": " + error.message();
        return result;
    }
    if (result.note.empty() && visitor.End() && !visitor.ReachedEnd()) {
        result.note = "the recordings end before the requested end";
    }
    result.whole = true;
    return result;
}
