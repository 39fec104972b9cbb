/*
 * Checks the generated media against what a player needs from them. Frames from MakeJpeg are
 * decoded again with TurboJPEG, and sound blocks are examined as 2-byte values for zero bytes,
 * loudness and byte order.
 */
#include "jpeg_frames.h"
#include "sound_block.h"
#include "sound_blocks.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <turbojpeg.h>

namespace {

TEST(MakeJpeg, FramesDecodeToTheirSizeInYCbCr) {
    for (int height : {480, 240}) {
        SCOPED_TRACE(height);
        asdgen::FrameScene scene;
        scene.camera = "REAR";
        scene.frameNumber = 123;
        scene.seconds = 1773477000;
        scene.height = height;
        const std::vector<std::uint8_t> jpeg = asdgen::MakeJpeg(scene);
        // Stops here on an empty result, which would give the decoder nothing to read.
        ASSERT_FALSE(jpeg.empty());
        EXPECT_LE(jpeg.size(), 102400u);

        tjhandle decoder = tjInitDecompress();
        int width = 0, decodedHeight = 0, subsampling = 0, colorspace = 0;
        EXPECT_EQ(tjDecompressHeader3(decoder, jpeg.data(), jpeg.size(), &width, &decodedHeight,
                                      &subsampling, &colorspace),
                  0);
        EXPECT_EQ(width, 640);
        EXPECT_EQ(decodedHeight, height);
        EXPECT_EQ(colorspace, TJCS_YCbCr);
        std::vector<std::uint8_t> rgb(640 * static_cast<std::size_t>(height) * 3);
        // The pitch of 0 means tightly packed rows, 640 x 3 bytes, which is how the buffer was
        // sized.
        EXPECT_EQ(tjDecompress2(decoder, jpeg.data(), jpeg.size(), rgb.data(), 640, 0, height,
                                TJPF_RGB, 0),
                  0);
        tjDestroy(decoder);
    }
}

TEST(MakeJpeg, SceneMovesFromFrameToFrame) {
    asdgen::FrameScene scene;
    scene.camera = "FRONT";
    const auto first = asdgen::MakeJpeg(scene);
    // Only the frame number changes, so a difference in the bytes must come from it.
    scene.frameNumber = 7;
    EXPECT_NE(first, asdgen::MakeJpeg(scene));
}

TEST(SoundBlocks, ToneBlocksArePlayableAndAudible) {
    for (std::uint32_t index = 0; index < 20; ++index) {
        SCOPED_TRACE(index);
        const asd::SoundBlock block = asdgen::ToneBlock(index);
        // The engine plays a block with more than 2000 values that hold a zero byte.
        EXPECT_GT(CountZeroByteValues(block.data(), block.size()), 2000);
        int loudest = 0;
        for (std::size_t i = 0; i < block.size(); i += 2) {
            EXPECT_EQ(block[i], 0); // low byte first, and always 0
            // The cast restores the sign: bytes 00 C0 give 49152, which becomes -16384 and counts
            // as 16384. The later widening to int lets abs handle -32768 too.
            const auto value = static_cast<std::int16_t>(block[i] | block[i + 1] << 8);
            loudest = std::max(loudest, std::abs(static_cast<int>(value)));
        }
        EXPECT_GT(loudest, 16000); // far above a whisper at 16 bits
    }
}

TEST(SoundBlocks, HighByteFirstSwapsEveryValue) {
    const asd::SoundBlock low = asdgen::ToneBlock(3);
    const asd::SoundBlock high = asdgen::ToneBlock(3, asdgen::SoundByteOrder::HighFirst);
    for (std::size_t i = 0; i < low.size(); i += 2) {
        // ASSERT ends the test at the first mismatch instead of reporting thousands of them.
        ASSERT_EQ(high[i], low[i + 1]);
        ASSERT_EQ(high[i + 1], low[i]);
    }
}

TEST(SoundBlocks, NoZeroByteBlockIsNeverPlayable) {
    const asd::SoundBlock block = asdgen::NoZeroByteBlock();
    // A count of 0 is below the limit of 2000 that the tone blocks must exceed.
    EXPECT_EQ(CountZeroByteValues(block.data(), block.size()), 0);
}

} // namespace
