// CAviWriter: files read back through their raw headers, FFmpeg's libraries and
// the ffprobe/ffmpeg tools.
#include "avi_readback.h"
#include "avi_writer.h"
#include "export_text.h"
#include "export_writers.h"
#include "file_size_limit.h"
#include "test_folder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Registration happens during static initialisation, before the tests run, so googletest sets the
// environment up ahead of the first test. Googletest owns the object from then on; nothing here
// may delete it.
const ::testing::Environment* const kGuiApp =
    ::testing::AddGlobalTestEnvironment(new GuiAppEnvironment);

constexpr int kWidth = 640;
constexpr int kHeight = 480;
// Bytes in one sound block: 8192 / 4 bytes per sample = 2048 samples, about 0.26 s at 7766 samples
// per second.
constexpr std::uint32_t kBlock = 8192;

// A file in the running test's own folder.
std::string TempPath(const std::string& name) {
    return (TestFolder() / name).string();
}

// A smooth picture that moves with n; dark at the top left, where the text goes.
std::vector<std::uint8_t> Picture(int n) {
    std::vector<std::uint8_t> bgr(std::size_t{kWidth} * kHeight * 3);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t* p = &bgr[(static_cast<std::size_t>(y) * kWidth + x) * 3];
            // The divisors keep the channels below 200, the limit above which the text test counts
            // a pixel as white. Blue goes highest: for n = 64, the last frame of the longest file
            // here, it peaks at 20 + (639 + 128) * 180 / 840 = 184.
            p[0] = static_cast<std::uint8_t>(20 + (x + 2 * n) * 180 / (kWidth + 200));
            p[1] = static_cast<std::uint8_t>(20 + (y + n) * 180 / (kHeight + 200));
            p[2] = static_cast<std::uint8_t>(20 + (x + y) * 100 / (kWidth + kHeight));
        }
    }
    return bgr;
}

std::vector<std::uint8_t> SoundBlock(int k) {
    std::vector<std::uint8_t> block(kBlock);
    for (std::size_t i = 0; i < block.size(); ++i) {
        // The pattern repeats after 256 bytes and shifts with k: block 0 starts at 1, block 1 at
        // 32. Swapped, repeated or lost blocks therefore show up when the sound is compared.
        block[i] = static_cast<std::uint8_t>(i * 7 + k * 31 + 1);
    }
    return block;
}

std::string TextOf(int n) {
    // The modulo keeps the seconds at two digits, 10 to 59, so the text has the same length for
    // every frame; n = 50 starts again at 10.
    return "12GA3456  2008-11-11 12:34:" + std::to_string(10 + n % 50) + " SPEED 57 Km/h";
}

// Writes frames at `positions` and `blocks` sound blocks, one after each frame.
void WriteFile(const std::string& path, const std::vector<int>& positions, int blocks) {
    CAviWriter writer;
    // A failed ASSERT returns from this helper, not from the test that called it; the test goes on
    // with its own checks.
    ASSERT_EQ(writer.Open(path), 1);
    ASSERT_EQ(writer.CreateStreams(kExportBitmap, kExportRate), 0);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Picture and text follow the frame's index, not its position, so a test can rebuild frame
        // i without knowing where it landed.
        const std::vector<std::uint8_t> frame = Picture(static_cast<int>(i));
        EXPECT_EQ(writer.WriteFrame(kExportBitmap, frame.data(), positions[i],
                                    TextOf(static_cast<int>(i)).c_str()),
                  kWidth * kHeight * 3);
        if (static_cast<int>(i) < blocks) {
            writer.WriteSound(SoundBlock(static_cast<int>(i)).data(), kBlock);
        }
    }
    EXPECT_FALSE(writer.Close());
    EXPECT_EQ(writer.FramesWritten(), static_cast<std::int64_t>(positions.size()));
}

TEST(AviWriter, HeadersCarryTheStreamValues) {
    const std::string path = TempPath("headers.avi");
    WriteFile(path, {0, 4, 8}, 2);
    const std::vector<RawStream> streams = ReadRawStreams(path);
    ASSERT_EQ(streams.size(), 2u);

    const RawStream& video = streams[0];
    EXPECT_EQ(video.type, "vids");
    EXPECT_EQ(video.handler, "xvid");
    EXPECT_EQ(video.scale, 1u);
    // rate / scale = 100 positions a second, so one position is 10 ms.
    EXPECT_EQ(video.rate, 100u);
    // One uncompressed frame, 640 * 480 * 3 bytes, the same number WriteFrame returns.
    EXPECT_EQ(video.suggestedBuffer, 921600u);
    EXPECT_EQ(video.quality, 0u);
    // Fatal, because the reads below index into these bytes and would run past the end of a
    // shorter header.
    ASSERT_GE(video.format.size(), 40u);
    EXPECT_EQ(U32(video.format, 0), 40u); // header size
    EXPECT_EQ(U32(video.format, 4), 640u);
    EXPECT_EQ(U32(video.format, 8), 480u);
    EXPECT_EQ(U16(video.format, 12), 1u); // planes
    EXPECT_EQ(std::string(video.format.begin() + 16, video.format.begin() + 20), "XVID");

    const RawStream& audio = streams[1];
    EXPECT_EQ(audio.type, "auds");
    EXPECT_EQ(audio.handler, std::string(4, '\0'));
    EXPECT_EQ(audio.flags, 0u);
    EXPECT_EQ(audio.scale, 4u);
    // rate / scale gives the samples per second: 31064 / 4 = 7766, in agreement with the format's
    // own rate below.
    EXPECT_EQ(audio.rate, 31064u);
    EXPECT_EQ(audio.sampleSize, 4u);
    EXPECT_EQ(audio.quality, 0u);
    EXPECT_EQ(audio.length, 2u * 2048u); // in samples of 4 bytes
    ASSERT_GE(audio.format.size(), 16u);
    EXPECT_EQ(U16(audio.format, 0), 1u);     // PCM
    EXPECT_EQ(U16(audio.format, 2), 2u);     // channels
    EXPECT_EQ(U32(audio.format, 4), 7766u);  // samples per second
    EXPECT_EQ(U32(audio.format, 8), 31064u); // bytes per second
    EXPECT_EQ(U16(audio.format, 12), 4u);    // block alignment
    EXPECT_EQ(U16(audio.format, 14), 16u);   // bits per sample
}

TEST(AviWriter, FramesLandAtTheirPositionsWithKeyFramesEvery30) {
    // The first frame is not at 0; a gap of three seconds; a frame repeating the
    // previous position goes to the next free one.
    std::vector<int> positions;
    for (int i = 0; i < 40; ++i) {
        positions.push_back(37 + 7 * i);
    }
    positions.push_back(positions.back()); // repeated
    for (int i = 0; i < 24; ++i) {
        // The comparison is 1 for i = 0 alone, so the gap comes once: 310 + 300 + 6 = 616, then
        // steps of 6 up to 754.
        positions.push_back(positions.back() + 300 * (i == 0) + 6);
    }
    const std::string path = TempPath("positions.avi");
    WriteFile(path, positions, 0);
    const ReadBack back = ReadAvi(path);

    std::vector<std::int64_t> expected(positions.begin(), positions.end());
    // Frame 40 asks for 310, which frame 39 already holds, so it is read back at 311.
    expected[40] = expected[39] + 1;
    std::vector<std::int64_t> read;
    std::vector<int> keys;
    for (const ReadPacket& packet : back.packets) {
        if (packet.stream == 0) {
            if (packet.key) {
                // The size before the push is this frame's index, so key frames are counted in
                // frames, not positions, and the gap after frame 40 does not move the one at 60.
                keys.push_back(static_cast<int>(read.size()));
            }
            read.push_back(packet.pts);
        }
    }
    EXPECT_EQ(read, expected);
    EXPECT_EQ(keys, (std::vector<int>{0, 30, 60}));
    ASSERT_EQ(back.pictures.size(), positions.size());
    ExportTextStamp stamp;
    for (std::size_t i = 0; i < positions.size(); i += 16) {
        std::vector<std::uint8_t> reference = Picture(static_cast<int>(i));
        // The writer encodes the frame with its text, so the reference needs the same stamp;
        // without it the text area would lower the score.
        stamp.Draw(reference.data(), kWidth, kHeight, TextOf(static_cast<int>(i)).c_str());
        // The codec loses detail, so the test asks for closeness, not equality. Frames 0, 16, 32,
        // 48 and 64 are compared, on both sides of the gap.
        EXPECT_GT(Psnr(back.pictures[i], reference), 30.0) << "frame " << i;
    }
}

TEST(AviWriter, TextIsBurnedInAtTheTopLeft) {
    const std::string path = TempPath("text.avi");
    WriteFile(path, {0}, 0);
    const ReadBack back = ReadAvi(path);
    ASSERT_EQ(back.pictures.size(), 1u);
    const std::vector<std::uint8_t> plain = Picture(0);
    // Counts bright pixels in rows 9 to 23 from column x0 up to, but not including, x1. The limit
    // is 200 rather than 255 because compression blurs the white strokes.
    const auto whiteIn = [](const std::vector<std::uint8_t>& bgr, int x0, int x1) {
        int count = 0;
        for (int y = 9; y < 24; ++y) {
            for (int x = x0; x < x1; ++x) {
                const std::uint8_t* p = &bgr[(static_cast<std::size_t>(y) * kWidth + x) * 3];
                count += p[0] > 200 && p[1] > 200 && p[2] > 200;
            }
        }
        return count;
    };
    // Shows that the picture itself adds nothing, so the count on the next line can come from the
    // text alone.
    EXPECT_EQ(whiteIn(plain, 10, 200), 0);
    EXPECT_GT(whiteIn(back.pictures[0], 10, 200), 100);
    EXPECT_EQ(whiteIn(back.pictures[0], 440, 630), 0); // the line ends before the right edge
}

TEST(AviWriter, SoundBlocksAreWrittenWholeAtTheirSamplePositions) {
    const std::string path = TempPath("sound.avi");
    WriteFile(path, {0, 10, 20}, 3);
    const ReadBack back = ReadAvi(path);
    ASSERT_EQ(back.kinds, (std::vector<std::string>{"video", "audio"}));
    std::vector<std::uint8_t> sound;
    for (const ReadPacket& packet : back.packets) {
        if (packet.stream == 1) {
            // The expected time is the number of samples gathered so far, so the check holds
            // however the reader splits the blocks into packets. Whole blocks start at 0, 2048 and
            // 4096.
            EXPECT_EQ(packet.pts, static_cast<std::int64_t>(sound.size() / 4));
            sound.insert(sound.end(), packet.data.begin(), packet.data.end());
        }
    }
    std::vector<std::uint8_t> written;
    for (int k = 0; k < 3; ++k) {
        const std::vector<std::uint8_t> block = SoundBlock(k);
        written.insert(written.end(), block.begin(), block.end());
    }
    EXPECT_EQ(sound, written);
}

TEST(AviWriter, WithoutSoundTheEmptyAudioStreamStays) {
    const std::string path = TempPath("silent.avi");
    WriteFile(path, {0, 10}, 0);
    const ReadBack back = ReadAvi(path);
    ASSERT_EQ(back.kinds, (std::vector<std::string>{"video", "audio"}));
    EXPECT_EQ(back.audioRate, 7766);
    EXPECT_EQ(back.audioChannels, 2);
    for (const ReadPacket& packet : back.packets) {
        EXPECT_EQ(packet.stream, 0);
    }
}

TEST(AviWriter, FfprobeAndFfmpegReadEveryFrameWithoutComplaint) {
    const std::string path = TempPath("tools.avi");
    std::vector<int> positions;
    for (int i = 0; i < 45; ++i) {
        // From frame 21 on the positions are 200 higher: 145 is followed by 352, a gap of about
        // two seconds.
        positions.push_back(5 + 7 * i + (i > 20 ? 200 : 0));
    }
    // Sound stops after 20 of the 45 frames, so the tools also meet a stretch of frames with no
    // blocks between them.
    WriteFile(path, positions, 20);
    std::string errors;
    EXPECT_EQ(RunCommand("ffprobe -v error -show_streams -show_format '" + path + "'", errors), 0);
    EXPECT_EQ(errors, "");
    // Decodes the streams and discards the result. With -xerror a decoding error gives a failing
    // exit code, and -nostdin keeps ffmpeg from reading the test's input.
    EXPECT_EQ(RunCommand("ffmpeg -nostdin -v error -xerror -i '" + path + "' -f null -", errors),
              0);
    EXPECT_EQ(errors, "");
}

TEST(AviWriter, AWriterWithoutStreamsDropsFramesAndClosesTwice) {
    CAviWriter writer;
    std::vector<std::uint8_t> frame = Picture(1);
    // Kept to show that a refused frame is left as it was, without the text drawn into the
    // caller's buffer.
    const std::vector<std::uint8_t> before = frame;
    EXPECT_EQ(writer.WriteFrame(kExportBitmap, frame.data(), 0, "text"), 0);
    EXPECT_EQ(writer.WriteSound(SoundBlock(0).data(), kBlock), 0);
    EXPECT_EQ(frame, before);
    EXPECT_FALSE(writer.Close());
    EXPECT_FALSE(writer.Close());
}

// A disk that fills up, amid the frames or only at the index: Close reports the
// system's error, the file keeps every byte up to the failure, and the frames
// handed over after it are refused.
TEST(AviWriter, AFailedWriteIsKeptAndReportedByClose) {
    constexpr int kFrames = 60;
    std::vector<int> positions;
    for (int i = 0; i < kFrames; ++i) {
        positions.push_back(7 * i);
    }
    const std::string whole = TempPath("whole.avi");
    // A complete export gives the size from which both limits are derived, so they follow the
    // encoder's output instead of fixed numbers.
    WriteFile(whole, positions, kFrames);
    const std::uintmax_t size = std::filesystem::file_size(whole);

    struct Case {
        const char* where;
        std::uintmax_t limit;
        bool everyFrame;
    };
    // A third of the size runs out while frames are still coming. Eight bytes too few leave room
    // for all 60 frames and fail in what Close writes last.
    const Case cases[] = {{"amid the frames", size / 3, false}, {"at the index", size - 8, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const std::string path = TempPath("full.avi");
        CAviWriter writer;
        int refused = 0;
        std::error_code error;
        {
            // Close has to run inside this block, while the limit holds, or the index would be
            // written without meeting it.
            const FileSizeLimit disk(c.limit);
            ASSERT_EQ(writer.Open(path), 1);
            ASSERT_EQ(writer.CreateStreams(kExportBitmap, kExportRate), 0);
            for (int i = 0; i < kFrames; ++i) {
                const std::vector<std::uint8_t> frame = Picture(i);
                refused += writer.WriteFrame(kExportBitmap, frame.data(), positions[i],
                                             TextOf(i).c_str()) == 0;
                writer.WriteSound(SoundBlock(i).data(), kBlock);
            }
            error = writer.Close();
        }
        EXPECT_EQ(error, std::errc::file_too_large);
        EXPECT_EQ(error.message(), "File too large");
        EXPECT_EQ(writer.Close(), error); // kept until the next Open
        // Exactly the limit: the part of the failing write that still fitted stays in the file.
        EXPECT_EQ(std::filesystem::file_size(path), c.limit);
        if (c.everyFrame) {
            EXPECT_EQ(writer.FramesWritten(), kFrames);
            EXPECT_EQ(refused, 0);
        } else {
            EXPECT_GT(writer.FramesWritten(), 0);
            // Loose bounds, fewer than 30 frames taken and more than 20 refused, because encoded
            // frames differ in size and a third of the bytes need not be 20 frames.
            EXPECT_LT(writer.FramesWritten(), kFrames / 2);
            EXPECT_GT(refused, kFrames / 3);
        }
        // What was written reads back, with the stream values in place.
        EXPECT_EQ(ReadRawStreams(path).size(), 2u);
        const ReadBack back = ReadAvi(path);
        // A frame cut off by the limit must not be counted, or the counter would exceed the
        // pictures that decode.
        EXPECT_EQ(back.pictures.size(), static_cast<std::size_t>(writer.FramesWritten()));
    }
}

TEST(AviWriter, OpenFailsInAMissingFolderAndKeepsTheName) {
    CAviWriter writer;
    const std::filesystem::path dir = TestFolder();
    const std::string good = (dir / "kept.avi").string();
    ASSERT_EQ(writer.Open(good), 1);
    writer.Close();
    EXPECT_EQ(writer.Open((dir / "no-such-folder" / "x.avi").string()), 0);
    EXPECT_EQ(writer.FileName(), good);
}

} // namespace
