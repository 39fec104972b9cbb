/*
 * Builds a fixed set of small recordings in memory, each a file name with its bytes. Make starts a
 * builder with the common header, lets a lambda add chunks or damage them, and takes the finished
 * bytes. The first seeds are well-formed files of versions 5 to 8; the later ones each aim at one
 * kind of fault. Several faulty seeds end with an ordinary chunk, so a reader that gets past the
 * fault has something left to find.
 */
#include "seed_corpus.h"

#include "asd_builder.h"
#include "jpeg_frames.h"
#include "sound_blocks.h"

namespace asdgen {

namespace {
constexpr std::int32_t kCaptureSeconds = 1773477000;

// A real but tiny JPEG: the reader does not decode frames, so size is all that matters.
const std::vector<std::uint8_t>& TinyJpeg() {
    static const std::vector<std::uint8_t> jpeg = [] {
        FrameScene scene;
        scene.camera = "F";
        scene.width = 16;
        scene.height = 16;
        return MakeJpeg(scene);
    }();
    return jpeg;
}

// Only the hour varies, so that a seed can step outside the range of a day.
GpsFix Fix(std::int32_t hour) {
    GpsFix fix;
    fix.speed = 42;
    fix.heading = 90;
    fix.latitude = "47.376900";
    fix.longitude = "8.541700";
    fix.year = 26;
    fix.month = 3;
    fix.day = 14;
    fix.hour = hour;
    return fix;
}

AsdHeaderFields Header(std::uint8_t version) {
    AsdHeaderFields header;
    header.version = version;
    header.vehicle.speedUnit = 1;
    header.vehicle.passwordFlag = 1;
    header.vehicle.password = "2580";
    header.vehicle.vehicleNumber = "SEED 1";
    return header;
}

// One chunk of every kind, both cameras.
void AllKinds(AsdBuilder& asd, std::uint8_t version) {
    asd.Gps(Fix(8));
    asd.Video(1, kCaptureSeconds, 0, TinyJpeg());
    asd.GSensor(10, 1024, -20);
    // Version 5 stores the high byte of a sound value first, so the block must match the header's
    // version.
    asd.Sound(ToneBlock(0, version == 5 ? SoundByteOrder::HighFirst : SoundByteOrder::LowFirst));
    asd.Video(0, kCaptureSeconds, 33333, TinyJpeg(), 640, 240);
}

// The chunks run before Bytes is taken, so truncation and changed pointers end up in the seed.
SeedFile Make(const std::string& name, std::uint8_t version, auto&& chunks) {
    AsdBuilder asd(Header(version));
    chunks(asd);
    return {name, asd.Bytes()};
}
} // namespace

std::vector<SeedFile> SeedCorpus() {
    std::vector<SeedFile> seeds;
    for (std::uint8_t version : {5, 6, 7, 8}) {
        seeds.push_back(Make("v" + std::to_string(version) + "_all_kinds.asd", version,
                             [&](AsdBuilder& asd) { AllKinds(asd, version); }));
    }
    // Stray bytes appear in two ways: after a tag of their own, and straight after a GPS chunk
    // with no RawTag call.
    seeds.push_back(Make("unknown_tags.asd", 8, [](AsdBuilder& asd) {
        asd.GSensor(1, 2, 3);
        asd.RawTag(0xFF07);
        asd.Raw(std::vector<std::uint8_t>{0x12, 0x34, 0x56});
        asd.Gps(Fix(9));
        asd.Raw(std::vector<std::uint8_t>{0x00, 0xFF, 0x01});
        asd.Video(1, kCaptureSeconds, 0, TinyJpeg());
    }));
    // Three faults in a row: an unusual picture size, a channel other than the 0 and 1 used
    // elsewhere, and four bytes that are not a JPEG.
    seeds.push_back(Make("bad_video_headers.asd", 7, [](AsdBuilder& asd) {
        VideoFields small;
        small.width = 320;
        small.height = 240;
        asd.Video(small, TinyJpeg());
        VideoFields channel2;
        channel2.channel = 2;
        asd.Video(channel2, TinyJpeg());
        asd.Video(1, kCaptureSeconds, 0, std::vector<std::uint8_t>{0xDE, 0xAD, 0xBE, 0xEF});
        asd.GSensor(0, 0, 0);
    }));
    seeds.push_back(Make("oversized_jpeg.asd", 6, [](AsdBuilder& asd) {
        // 102401 is 100 * 1024 + 1, one byte more than 100 KiB.
        asd.Video(1, kCaptureSeconds, 0, std::vector<std::uint8_t>(102401, 0x55));
        asd.GSensor(0, 0, 0);
        VideoFields pastEnd;
        // Here the length field claims far more than the tiny picture that follows.
        pastEnd.jpegLength = 200000;
        asd.Video(pastEnd, TinyJpeg());
    }));
    seeds.push_back(Make("gps_hour_24.asd", 8, [](AsdBuilder& asd) {
        asd.Gps(Fix(23));
        asd.Gps(Fix(24));
        asd.GSensor(0, 0, 0);
    }));
    // Values of 4000 either way sit beside 4001 and -4001, so both sides of the limit are covered.
    seeds.push_back(Make("gsensor_limits.asd", 6, [](AsdBuilder& asd) {
        asd.GSensor(4000, -4000, 0);
        asd.GSensor(4001, 0, 0);
        asd.GSensor(0, 0, -4001);
    }));
    seeds.push_back(Make("cut_off_last_chunk.asd", 8, [](AsdBuilder& asd) {
        asd.GSensor(0, 0, 0);
        asd.Sound(ToneBlock(1));
        // Truncate takes the length to keep. A sound block is 8192 bytes, so losing the last 5000
        // cuts through the middle of it.
        asd.Truncate(asd.Size() - 5000);
    }));
    seeds.push_back(Make("bad_back_pointers.asd", 6, [](AsdBuilder& asd) {
        // The number returned for a chunk serves both to name it and as a target for a pointer.
        const std::uint32_t first = asd.GSensor(0, 0, 0);
        const std::uint32_t second = asd.GSensor(1, 1, 1);
        const std::uint32_t third = asd.Gps(Fix(10));
        asd.SetBackPointer(first, first);       // points at itself
        asd.SetBackPointer(second, 0xFFFFFF00); // past the end of the file
        asd.SetBackPointer(third, second + 1);  // into the middle of a chunk
    }));
    seeds.push_back(Make("v8_unit_out_of_range.asd", 8, [](AsdBuilder&) {}));
    // The byte is changed in the finished seed, so this must directly follow the push_back that
    // added it.
    seeds.back().bytes[28] = 7;
    // Keeps just the first 20 bytes.
    seeds.push_back(Make("short_file.asd", 6, [](AsdBuilder& asd) { asd.Truncate(20); }));
    // Make can vary only the version, so this header is built by hand.
    AsdHeaderFields wrongMagic = Header(8);
    wrongMagic.magic = 0x12;
    seeds.push_back({"wrong_magic.asd", AsdBuilder(wrongMagic).Bytes()});
    // Version 9 lies just above the 5 to 8 of the first loop.
    seeds.push_back(Make("wrong_version.asd", 9, [](AsdBuilder& asd) { asd.GSensor(0, 0, 0); }));
    return seeds;
}

} // namespace asdgen
