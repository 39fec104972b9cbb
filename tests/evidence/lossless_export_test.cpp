/*
 * Exports a generated recording to one Matroska file per camera and checks that nothing was
 * re-encoded. The exported files are demuxed again with libavformat, and the packets are compared
 * with the JPEGs and sound blocks the card was built from. Video is compared by SHA-256 per
 * packet, sound as one joined string of bytes. ffprobe then gives a second opinion on the
 * container, and a last test covers input that is too short to read.
 */
#include "lossless_export.h"
#include "sha256.h"
#include "small_card.h"
#include "test_folder.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <cstdio>
#include <memory>

namespace {

struct ReadBack {
    std::vector<std::string> videoHashes;
    std::string sound; // every sound packet's bytes, in order
    std::string codec, soundCodec, creationTime;
    // Starts true and can only turn false, so a single packet out of order is remembered to the
    // end.
    bool timestampsRise = true;
};

// The Matroska file as libavformat demuxes it: a SHA-256 per video packet.
ReadBack Demux(const std::filesystem::path& file) {
    ReadBack back;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, file.c_str(), nullptr, nullptr) < 0) {
        // ASSERT macros need a function that returns void, so the failure is recorded here and an
        // empty result is returned, which then fails the comparisons too.
        ADD_FAILURE() << "cannot open " << file;
        return back;
    }
    avformat_find_stream_info(format, nullptr);
    if (const AVDictionaryEntry* t = av_dict_get(format->metadata, "creation_time", nullptr, 0)) {
        back.creationTime = t->value;
    }
    // Every stream that is not video counts as sound, and a later stream of the same type replaces
    // the name of an earlier one.
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVCodecParameters* par = format->streams[i]->codecpar;
        (par->codec_type == AVMEDIA_TYPE_VIDEO ? back.codec : back.soundCodec) =
            avcodec_get_name(par->codec_id);
    }
    AVPacket* packet = av_packet_alloc();
    // The lowest possible value lets any real first timestamp pass. libavformat marks a missing
    // timestamp with this same value, so a packet without one fails the check.
    std::int64_t last = INT64_MIN;
    while (av_read_frame(format, packet) >= 0) {
        const std::string bytes(reinterpret_cast<const char*>(packet->data),
                                static_cast<std::size_t>(packet->size));
        if (format->streams[packet->stream_index]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
            back.videoHashes.push_back(evidence::Sha256Hex(bytes));
            back.timestampsRise = back.timestampsRise && packet->pts > last;
            last = packet->pts;
        } else {
            back.sound += bytes;
        }
        // av_read_frame hands over a new reference each time, so the old one must be released
        // before the next read.
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    avformat_close_input(&format);
    return back;
}

std::vector<std::string> Hashes(const std::vector<std::string>& jpegs) {
    std::vector<std::string> hashes;
    for (const std::string& jpeg : jpegs) {
        hashes.push_back(evidence::Sha256Hex(jpeg));
    }
    return hashes;
}

// What ffprobe says about the file on standard error: nothing for a clean file.
std::string FfprobeErrors(const std::filesystem::path& file) {
    // The order of the redirections matters: standard error is pointed at the pipe first, and only
    // then is standard output discarded. The other way round both would be thrown away.
    const std::string command =
        "ffprobe -v error -show_packets -show_streams '" + file.string() + "' 2>&1 >/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string errors;
    char buffer[256];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get())) {
        errors += buffer;
    }
    return errors;
}

// The parameter is the recording's format version, which decides the byte order of the sound.
class LosslessExportTest : public testing::TestWithParam<std::uint8_t> {};

TEST_P(LosslessExportTest, EveryFramePacketHoldsItsChunkUnchanged) {
    const auto folder = TestFolder();
    const SmallCard card = MakeSmallCard(folder / "card", GetParam());
    std::string error;
    const auto result = evidence::CopyLossless(card.recording, folder, error);
    ASSERT_TRUE(result) << error;
    ASSERT_EQ(result->cameras.size(), 2u);
    EXPECT_EQ(result->framesLeftOut, 0);

    const ReadBack front = Demux(folder / "REC00000001-front.mkv");
    const ReadBack rear = Demux(folder / "REC00000001-rear.mkv");
    EXPECT_EQ(front.videoHashes, Hashes(card.frontJpegs));
    EXPECT_EQ(rear.videoHashes, Hashes(card.rearJpegs));
    EXPECT_EQ(result->cameras[0].frames, static_cast<int>(card.frontJpegs.size()));
    EXPECT_TRUE(front.timestampsRise);
    EXPECT_EQ(front.codec, "mjpeg");
    // The sound as the file holds it: big-endian in version 5, so not converted.
    EXPECT_EQ(front.soundCodec, GetParam() == 5 ? "pcm_s16be" : "pcm_s16le");
    // Rebuilds the sound from the generator, two blocks for each second of the card, in the byte
    // order of the version under test.
    std::string sound;
    for (std::uint32_t i = 0; i < kCardSeconds * 2; ++i) {
        const auto block = asdgen::ToneBlock(i, GetParam() == 5 ? asdgen::SoundByteOrder::HighFirst
                                                                : asdgen::SoundByteOrder::LowFirst);
        sound.append(reinterpret_cast<const char*>(block.data()), block.size());
    }
    // Compared inside EXPECT_TRUE, so a failure prints the short message and not two long binary
    // strings.
    EXPECT_TRUE(front.sound == sound) << "sound differs";
    EXPECT_EQ(front.creationTime, "2026-03-14T08:30:00.000000Z");
    EXPECT_EQ(FfprobeErrors(folder / "REC00000001-front.mkv"), "");
}

// One version for each byte order: 5 stores the high byte first, 8 the low byte.
INSTANTIATE_TEST_SUITE_P(Versions, LosslessExportTest, testing::Values(5, 8));

TEST(LosslessExport, AnUnreadableRecordingLeavesNoFile) {
    const auto folder = TestFolder();
    WriteBytes(folder / "REC.asd", "short");
    std::string error;
    EXPECT_FALSE(evidence::CopyLossless(folder / "REC.asd", folder, error));
    EXPECT_EQ(error, "shorter than the 28-byte header");
    // The five-byte input must be the only file left, with no half-written video beside it.
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"REC.asd"});
}

} // namespace
