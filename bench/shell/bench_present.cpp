// The player's presenting path per frame, against decoding the same frames alone, in one
// run. The main window runs on Qt's offscreen platform and is fed through the engine's
// callees as a recording plays: both cameras decoded and presented (composed at the
// window's device pixel ratio, with the overlay text), the speed, compass, map position,
// G graph and slider set, and every repaint the UI thread then does. The device pixel
// ratio is Qt's (QT_SCALE_FACTOR=2 for ratio 2). CPU time of the process (Qt hands
// parts of image work to its own threads), so the figures hold on a busy machine too.
#include "bench_support.h"
#include "jpeg_decoder.h"
#include "player_dlg.h"
#include "recording_walk.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <variant>
#include <vector>

namespace {

constexpr int kRuns = 5;

struct Frame {
    asd::VideoFrameHeader header;
    std::vector<std::uint8_t> jpeg;
    int position;
};
using Chunk = std::variant<Frame, asd::GpsRecord, asd::GSensorSample>;

class ChunkCollector : public asd::RecordingVisitor {
public:
    void OnFrame(const asd::WalkFrame& frame) override {
        if (frame.whole) {
            chunks.push_back(
                Frame{frame.header, {frame.jpeg, frame.jpeg + frame.size}, frame.position});
            ++frames;
            last = frame.capture;
            first = first.value_or(frame.capture);
        }
    }
    void OnGps(const asd::GpsRecord& record, const asd::WalkStamp&) override {
        chunks.push_back(record);
    }
    void OnGSensor(const asd::GSensorSample& sample, const asd::WalkStamp&) override {
        chunks.push_back(sample);
    }

    std::vector<Chunk> chunks;
    int frames = 0;
    std::optional<asd::CaptureMicros> first, last;
};

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

template <class Run> double CpuSecondsOf(Run&& run) {
    const double start = ProcessCpuSeconds();
    run();
    return ProcessCpuSeconds() - start;
}

// Every event the presenting posted, painting included.
void RunUiThread() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// As the engine calls the player for each chunk, with the UI thread's work after each frame.
void Present(CPlayerDlg& player, const std::vector<Chunk>& chunks, GSensorHistory& history) {
    int gsensorIndex = 0;
    player.SetHistory(history, 0);
    for (const Chunk& chunk : chunks) {
        if (const auto* frame = std::get_if<Frame>(&chunk)) {
            const int channel = frame->header.channel;
            const std::uint8_t* picture =
                player.Decode(channel, frame->jpeg.data(),
                              static_cast<std::uint32_t>(frame->jpeg.size()), 640, 480);
            if (picture != nullptr) {
                player.Present(channel, picture, channel == 0 ? 1 : 0, 640,
                               frame->header.height == 240 ? 240 : 480, 1, frame->header.seconds,
                               frame->header.microseconds);
            }
            player.SliderSetPos(frame->position);
            RunUiThread();
        } else if (const auto* gps = std::get_if<asd::GpsRecord>(&chunk)) {
            player.SetSpeed(gps->speed);
            player.SetGps(*gps);
            player.SetPosition(gps->latitude, gps->longitude);
        } else {
            player.AddSample(std::get<asd::GSensorSample>(chunk), ++gsensorIndex);
        }
    }
}

int DecodeAll(std::array<CJpegDecoder, 2>& decoders, const std::vector<Chunk>& chunks) {
    int decoded = 0;
    for (const Chunk& chunk : chunks) {
        if (const auto* frame = std::get_if<Frame>(&chunk)) {
            decoded += decoders[frame->header.channel].Decode(
                           frame->jpeg.data(), static_cast<std::uint32_t>(frame->jpeg.size()), 640,
                           480) != nullptr;
        }
    }
    return decoded;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_present RECORDING.asd (run in the player's folder)\n");
        return 2;
    }
    ChunkCollector collector;
    std::string error;
    const auto walked = asd::WalkRecording(argv[1], collector, error);
    if (!walked || collector.frames == 0) {
        std::fprintf(stderr, "bench_present: %s: %s\n", argv[1],
                     walked ? "no frames" : error.c_str());
        return 1;
    }
    // Nothing of the user's: settings and pages go to a folder of this run.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", QDir(home.path()).filePath(QStringLiteral("data")).toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    // Outlives the window, whose graph keeps a pointer to it.
    auto history = std::make_unique<GSensorHistory>();
    CPlayerDlg player(DriveTable::ForCard(home.path().toStdString()));
    player.show();
    RunUiThread();
    player.SetVehicleNumber(walked->info.vehicleNumber);
    player.SetFileVersion(walked->header.version);
    player.SliderSetRange(0, walked->frames);
    player.ShowLogos(false);
    RunUiThread();

    std::array<CJpegDecoder, 2> decoders;
    for (CJpegDecoder& decoder : decoders) {
        decoder.Init();
    }
    std::vector<double> presentSeconds, decodeSeconds;
    for (int run = 0; run < kRuns; ++run) {
        presentSeconds.push_back(
            CpuSecondsOf([&] { Present(player, collector.chunks, *history); }));
        decodeSeconds.push_back(CpuSecondsOf([&] { DecodeAll(decoders, collector.chunks); }));
    }
    const double presentUs = bench::Median(presentSeconds) / collector.frames * 1e6;
    const double decodeUs = bench::Median(decodeSeconds) / collector.frames * 1e6;
    // The recording's own frame rate, both cameras together.
    const double span = static_cast<double>(*collector.last - *collector.first) / 1e6;
    const double fps = span > 0 ? (collector.frames - 1) / span : 30.0;
    std::printf("presenting path at device ratio %.0f: %.0f us/frame (%.1f%% of a core at the "
                "recording's %.1f frames/s), decode only: %.0f us/frame (%.1f%%), ratio %.2f "
                "(goal <= 3 at ratio 1)\n",
                player.devicePixelRatioF(), presentUs, presentUs * fps / 1e4, fps, decodeUs,
                decodeUs * fps / 1e4, presentUs / decodeUs);
    for (CJpegDecoder& decoder : decoders) {
        decoder.Free();
    }
    return 0;
}
