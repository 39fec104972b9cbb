// Share clips written whole and looked at from outside with ffprobe and ffmpeg: the
// formats of every layout, the index first, exact trimming, clips across recordings,
// missing frames and sound, the burned-in text, and files never left half written.
#include "clip_encoder.h"
#include "clip_fixture.h"
#include "clip_job.h"
#include "clip_layout.h"
#include "file_size_limit.h"
#include "jpeg_decoder.h"
#include "media_probe.h"
#include "offscreen_gui_app.h"
#include "overlay_painter.h"
#include "test_folder.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace clip_fixture;

// Qt draws text only while a GUI application object exists, so this must be registered before the
// tests run.
const ::testing::Environment* const kApp = ::testing::AddGlobalTestEnvironment(new OffscreenGuiApp);

// Spacing of the fixture's frames, also used as the tolerance for clip lengths, which can only
// change by whole pictures.
constexpr double kFrameSeconds = 1.0 / 15;

// Sets just the inputs and the output path. Layout and range keep their defaults, which the tests
// override afterwards where they need to.
ClipRequest RequestFor(std::vector<std::string> files, const fs::path& out) {
    ClipRequest request;
    request.files = std::move(files);
    request.out = out.string();
    return request;
}

// ffprobe's JSON gives some numbers, such as durations, as strings and others as plain numbers;
// both forms are accepted. Text that is not a number makes std::stod throw.
double Number(const nlohmann::json& value) {
    return value.is_string() ? std::stod(value.get<std::string>()) : value.get<double>();
}

TEST(ShareClip, EveryLayoutIsH264HighWithAacAndTheIndexFirst) {
    const fs::path dir = TestFolder();
    const std::string recording = WriteRecording(dir / "card", "a.asd", {.frames = 30});
    const struct {
        ClipLayout layout;
        int width;
    } cases[] = {{ClipLayout::SideBySide, 1280},
                 {ClipLayout::Pip, 640},
                 {ClipLayout::Front, 640},
                 {ClipLayout::Rear, 640}};
    for (const auto& c : cases) {
        // Three layouts share the width 640, so the layout's number is needed in the name to keep
        // the files apart.
        const fs::path out = dir / ("clip" + std::to_string(c.width) +
                                    std::to_string(static_cast<int>(c.layout)) + ".mp4");
        ClipRequest request = RequestFor({recording}, out);
        request.layout = c.layout;
        // One second of the two-second recording, hence 15 pictures below.
        request.range.seconds = 1.0;
        const ClipResult result = RunClip(request, {});
        SCOPED_TRACE(out.filename().string());
        ASSERT_TRUE(result.whole) << result.error;
        EXPECT_EQ(result.note, "");
        EXPECT_EQ(result.pictures, 15);

        const nlohmann::json probe = ProbeStreams(out);
        ASSERT_TRUE(probe.contains("streams"));
        // Keyed by stream type so that the checks do not depend on the order of the streams in the
        // file.
        std::map<std::string, nlohmann::json> streams;
        for (const auto& stream : probe["streams"]) {
            streams[stream["codec_type"]] = stream;
        }
        EXPECT_EQ(streams["video"]["codec_name"], "h264");
        EXPECT_EQ(streams["video"]["profile"], "High");
        EXPECT_EQ(streams["video"]["pix_fmt"], "yuv420p");
        EXPECT_EQ(streams["video"]["width"], c.width);
        EXPECT_EQ(streams["video"]["height"], 480);
        EXPECT_EQ(streams["audio"]["codec_name"], "aac");
        EXPECT_EQ(streams["subtitle"]["codec_name"], "mov_text");
        EXPECT_NEAR(Number(probe["format"]["duration"]), 1.0, kFrameSeconds);
        // The sound gets a wider tolerance than the video because AAC codes samples in fixed-size
        // frames, so its length cannot match the request exactly.
        EXPECT_NEAR(Number(streams["audio"]["duration"]), 1.0, 0.15);

        const std::vector<std::string> boxes = TopLevelBoxes(out);
        const auto moov = std::find(boxes.begin(), boxes.end(), "moov");
        const auto mdat = std::find(boxes.begin(), boxes.end(), "mdat");
        // Both boxes must be found before their order is compared: a missing mdat would give
        // end(), and moov would then count as earlier.
        ASSERT_NE(moov, boxes.end());
        ASSERT_NE(mdat, boxes.end());
        EXPECT_LT(moov, mdat);

        // The null output makes ffmpeg decode the whole file without writing anything, and at this
        // log level any text on standard error is a decoding error.
        const ProgramRun decode =
            RunProgram({"ffmpeg", "-v", "error", "-i", out.string(), "-f", "null", "-"});
        EXPECT_EQ(decode.status, 0);
        EXPECT_EQ(decode.err, "");
    }
}

TEST(ShareClip, StartsAtTheFrameAtOrAfterTheStartAndLastsTheRequest) {
    const fs::path dir = TestFolder();
    const std::string recording = WriteRecording(dir / "card", "a.asd", {.frames = 45});
    // The start is inclusive and the end exclusive. For 0.4 to 0.6, frame 6 lies at 400000 us and
    // is taken, 7 and 8 follow, and frame 9 at exactly 600000 us is left out, giving 3 pictures.
    // For 0.5 to 1.5, frames 8 (533333 us) to 22 (1466666 us) give 15.
    const struct {
        const char* from;
        const char* to;
        std::int64_t firstFrame;
        int pictures;
    } cases[] = {
        {"0.5", "1.5", 8, 15},                                  // 0.5 s lies between frames 7 and 8
        {"0.4", "0.6", 6, 3},                                   // frames 6, 7, 8
        {"2026-01-01 00:00:01", "2026-01-01 00:00:02", 15, 15}, // capture times
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        // Each case writes to the same path, so the later runs also show that an existing clip is
        // replaced.
        ClipRequest request = RequestFor({recording}, dir / "clip.mp4");
        ClipTime from, to;
        ASSERT_TRUE(ParseClipTime(c.from, from));
        ASSERT_TRUE(ParseClipTime(c.to, to));
        request.range.from = from;
        request.range.to = to;
        const ClipResult result = RunClip(request, {});
        ASSERT_TRUE(result.whole) << result.error;
        // The result is in microseconds since the epoch of kStart; the widening to 64 bits comes
        // before the multiplication, which would overflow 32 bits.
        EXPECT_EQ(result.first, std::int64_t{kStart} * 1000000 + FrameMicros(c.firstFrame));
        EXPECT_EQ(result.pictures, c.pictures);
        EXPECT_EQ(PacketTimes(dir / "clip.mp4", "v").size(), static_cast<std::size_t>(c.pictures));
    }
    // Around a moment: 0.5 s before and after 1 s.
    ClipRequest request = RequestFor({recording}, dir / "around.mp4");
    request.range.around = ClipTime{1.0, std::nullopt};
    // Gives the stretch from 0.5 s to 1.5 s, the same 15 pictures as the first case above.
    request.range.before = request.range.after = 0.5;
    const ClipResult result = RunClip(request, {});
    ASSERT_TRUE(result.whole) << result.error;
    EXPECT_EQ(result.pictures, 15);
    EXPECT_NEAR(result.seconds, 1.0, kFrameSeconds);
}

TEST(ShareClip, SpansConsecutiveRecordingsWithoutGapOrRepeatedFrame) {
    const fs::path dir = TestFolder();
    // The second recording goes on one frame after the first one's last frame, and
    // repeats that last frame's capture time first (as an overlap would).
    const std::string a = WriteRecording(dir / "card", "a.asd", {.frames = 30});
    const std::string b =
        WriteRecording(dir / "card", "b.asd", {.startMicros = FrameMicros(29), .frames = 31});
    const ClipResult result = RunClip(RequestFor({a, b}, dir / "both.mp4"), {});
    ASSERT_TRUE(result.whole) << result.error;
    EXPECT_EQ(result.note, "");
    EXPECT_EQ(result.recordings, 2);
    // 30 frames plus 31, less the one capture time they share, makes 60.
    EXPECT_EQ(result.pictures, 60);
    const std::vector<double> times = PacketTimes(dir / "both.mp4", "v");
    ASSERT_EQ(times.size(), 60u);
    for (std::size_t i = 1; i < times.size(); ++i) {
        // A repeated frame would show as a step near 0 and a lost one as about 0.133 s; the 2 ms
        // allow for rounding in the file's time units.
        EXPECT_NEAR(times[i] - times[i - 1], kFrameSeconds, 0.002) << "at picture " << i;
    }

    // A recording that starts 5 s after the last frame ends the clip, with a note.
    const std::string late = WriteRecording(
        dir / "card", "c.asd", {.startMicros = FrameMicros(29) + 5000000, .frames = 30});
    const ClipResult gap = RunClip(RequestFor({a, late}, dir / "gap.mp4"), {});
    ASSERT_TRUE(gap.whole) << gap.error;
    EXPECT_EQ(gap.pictures, 30);
    // The unreachable recording is reported in the note, not as an error: the clip still counts as
    // whole, with the first recording's 30 pictures.
    EXPECT_NE(gap.note.find("not within 2 s"), std::string::npos) << gap.note;
}

TEST(ShareClip, MissingFramesAndSoundKeepTheClockGoing) {
    const fs::path dir = TestFolder();
    // Frames 10 to 24 are 15 in a row, so the front camera is away for a full second.
    std::set<int> missing;
    for (int i = 10; i < 25; ++i) {
        missing.insert(i);
    }
    const std::string recording = WriteRecording(
        dir / "card", "a.asd", {.frames = 45, .missingFront = missing, .missingSound = {1}});
    const ClipResult result = RunClip(RequestFor({recording}, dir / "clip.mp4"), {});
    ASSERT_TRUE(result.whole) << result.error;
    // While the front camera is missing the rear one's frames carry the clip: no gap
    // longer than the half frame between the cameras.
    const std::vector<double> times = PacketTimes(dir / "clip.mp4", "v");
    // The rear frames replace the missing front ones one for one, so the count stays at 45.
    EXPECT_EQ(times.size(), 45u);
    for (std::size_t i = 1; i < times.size(); ++i) {
        // The longest step is the change of camera: from front frame 9 at 0.600 s to rear frame 10
        // at 0.700 s, which is 1.5 frame times. The extra millisecond covers rounding.
        EXPECT_LE(times[i] - times[i - 1], 1.5 * kFrameSeconds + 0.001) << "at picture " << i;
    }
    // The second without sound is silence, in its place; the seconds around it sound.
    const std::vector<std::int16_t> sound = DecodedSound(dir / "clip.mp4");
    const auto rms = [&](double from, double to) {
        double sum = 0;
        // The decoded sound has 8000 sample times a second with two interleaved values each.
        // Truncating before doubling keeps the index on the first value of a pair: 0.1 s gives 800
        // * 2 = 1600.
        const auto begin = static_cast<std::size_t>(from * 8000) * 2;
        const auto end = std::min(sound.size(), static_cast<std::size_t>(to * 8000) * 2);
        for (std::size_t i = begin; i < end; ++i) {
            const double v = sound[i];
            sum += v * v;
        }
        // The lower bound of 1 avoids a division by zero for an empty window.
        return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(end - begin, 1)));
    };
    // The windows stay clear of the borders between seconds: a 256 ms block that begins shortly
    // before second 1 runs on into it, and lossy coding can blur the edges.
    EXPECT_GT(rms(0.1, 0.9), 500);
    EXPECT_LT(rms(1.3, 1.7), 50);
    EXPECT_GT(rms(2.3, 2.7), 500);
}

// Peak signal to noise ratio of the luma of two BGR pictures' crops, in dB.
double LumaPsnr(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int width,
                int top, int bottom, int right) {
    double error = 0;
    int count = 0;
    // The crop covers columns 0 up to right and rows top up to bottom, both ends exclusive, and
    // must hold at least one pixel. The width is only the row length used to find a pixel.
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < right; ++x) {
            const auto luma = [&](const std::vector<std::uint8_t>& p) {
                // Three bytes per pixel: with a width of 640, x = 2 and y = 1 give (640 + 2) * 3 =
                // 1926. The weights follow the byte order blue, green, red.
                const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
                return 0.114 * p[i] + 0.587 * p[i + 1] + 0.299 * p[i + 2];
            };
            const double d = luma(a) - luma(b);
            error += d * d;
            ++count;
        }
    }
    // A mean squared error of 65.025 gives 30 dB, the limit used below. The floor keeps identical
    // crops finite, at about 138 dB, instead of dividing by zero.
    return 10 * std::log10(255.0 * 255.0 / std::max(error / count, 1e-9));
}

TEST(ShareClip, BurnedInTextReadsBackAsTheOverlayDrawsIt) {
    const fs::path dir = TestFolder();
    const std::string recording = WriteRecording(dir / "card", "a.asd", {.frames = 30});
    ClipRequest request = RequestFor({recording}, dir / "clip.mp4");
    request.layout = ClipLayout::Front;
    ASSERT_TRUE(RunClip(request, {}).whole);

    // Picture 20 is 1.33 s in: the second GPS fix and a second of 1 g samples.
    const std::vector<std::uint8_t> picture = DecodedPicture(dir / "clip.mp4", 20);
    // Guards the indexing in LumaPsnr, which does not check bounds itself.
    ASSERT_EQ(picture.size(), 640u * 480 * 3);
    CJpegDecoder decoder;
    ASSERT_EQ(decoder.Init(), 0);
    const std::uint8_t* front = decoder.Decode(FrontJpeg().data(), FrontJpeg().size(), 640, 480);
    ASSERT_NE(front, nullptr);
    // Builds the reference without any video coding: the same request composes the picture from
    // the decoded JPEG, then the given text is drawn on it. QImage wraps the vector's memory
    // without copying, so the painter writes straight into the bytes returned; the row length of
    // 640 * 3 must match their layout.
    const auto rendered = [&](const char* text) {
        std::vector<std::uint8_t> expected;
        ComposeClipPicture(request, {.front = front}, expected);
        QImage image(expected.data(), 640, 480, 640 * 3, QImage::Format_BGR888);
        QPainter painter(&image);
        DrawBottomLine(painter, 480, text);
        return expected;
    };
    const char* kLine =
        "2026-01-01 00:00:01 GMT+01:00  50 Km/h  47.376900 N 8.541700 E  peak 1.00 g";
    // The strip of the text: its rows and the columns its characters take.
    const int right = 10 + 6 * static_cast<int>(std::strlen(kLine));
    const double withText = LumaPsnr(picture, rendered(kLine), 640, 452, 472, right);
    const double withoutText = LumaPsnr(picture, rendered(""), 640, 452, 472, right);
    RecordProperty("psnr_with_text_db", std::to_string(withText));
    RecordProperty("psnr_without_text_db", std::to_string(withoutText));
    EXPECT_GT(withText, 30.0);
    EXPECT_LT(withoutText, 30.0); // the comparison sees whether the text is there
}

TEST(ShareClip, CancelAndFailedWritesLeaveNoFile) {
    const fs::path dir = TestFolder();
    const std::string recording = WriteRecording(dir / "card", "a.asd", {.frames = 30});
    const fs::path out = dir / "out" / "clip.mp4";
    fs::create_directories(out.parent_path());

    std::atomic<bool> cancel{false};
    ClipControl control;
    control.cancel = &cancel;
    // The flag switches on with the first progress report above 0.3, so the run is stopped with
    // part of the clip already made. It is captured by reference and shared with the control.
    control.progress = [&](double done) { cancel = done > 0.3; };
    ClipRequest request = RequestFor({recording}, out);
    request.range.seconds = 1.5;
    const ClipResult cancelled = RunClip(request, control);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_FALSE(cancelled.whole);
    // Looks at the whole folder, not just the clip's path, so a leftover under a temporary name
    // would be noticed too.
    EXPECT_TRUE(FilesIn(out.parent_path()).empty());

    // Kept on request: a shorter clip, finished with its index.
    cancel = false;
    control.keepOnCancel = true;
    const ClipResult kept = RunClip(request, control);
    EXPECT_TRUE(kept.whole) << kept.error;
    // Uncancelled, 1.5 s would take frames 0 to 22, which is 23 pictures; a count below 22 shows
    // that the cancel took effect.
    EXPECT_LT(kept.pictures, 22);
    EXPECT_EQ(PacketTimes(out, "v").size(), static_cast<std::size_t>(kept.pictures));
    // The folder must be empty again for the checks of the failing runs that follow.
    fs::remove(out);

    {
        // The inner block ends the limit's lifetime before the later runs and file writes.
        const FileSizeLimit disk(20000);
        const ClipResult full = RunClip(RequestFor({recording}, out), {});
        EXPECT_FALSE(full.whole);
        EXPECT_NE(full.error.find("too large"), std::string::npos) << full.error;
    }
    EXPECT_TRUE(FilesIn(out.parent_path()).empty());

    // The output folder is not created on demand: a missing one is reported as an error.
    const ClipResult noFolder = RunClip(RequestFor({recording}, dir / "none" / "c.mp4"), {});
    EXPECT_FALSE(noFolder.whole);
    EXPECT_NE(noFolder.error.find("No such file"), std::string::npos) << noFolder.error;

    // Nothing in the stretch, or not a recording: an error, no file.
    ClipRequest late = RequestFor({recording}, out);
    // The recording lasts two seconds, so a start at 30 s selects no frames.
    late.range.from = ClipTime{30, std::nullopt};
    EXPECT_FALSE(RunClip(late, {}).whole);
    std::ofstream(dir / "not.asd") << "not a recording";
    const ClipResult foreign = RunClip(RequestFor({(dir / "not.asd").string()}, out), {});
    EXPECT_FALSE(foreign.whole);
    EXPECT_NE(foreign.error.find("not.asd"), std::string::npos) << foreign.error;
    EXPECT_TRUE(FilesIn(out.parent_path()).empty());
}

TEST(ShareClip, ProtectedRecordingNeedsItsPassword) {
    const fs::path dir = TestFolder();
    const std::string recording = WriteRecording(
        dir / "card", "a.asd", {.frames = 15, .passwordFlag = 1, .password = "2580"});
    const fs::path out = dir / "clip.mp4";
    // An absent password and a wrong one are both refused, with an error that mentions the
    // password and no file at the output path.
    for (const char* password : {"", "1234"}) {
        ClipControl control;
        control.password = password;
        const ClipResult refused = RunClip(RequestFor({recording}, out), control);
        EXPECT_FALSE(refused.whole);
        EXPECT_NE(refused.error.find("password"), std::string::npos) << refused.error;
        EXPECT_FALSE(fs::exists(out));
    }
    ClipControl control;
    control.password = "2580";
    EXPECT_TRUE(RunClip(RequestFor({recording}, out), control).whole);
}

} // namespace
