/*
 * Checks CJpegDecoder against JPEGs that TurboJPEG makes in memory, so no picture files are
 * needed. MakeJpeg encodes one colour, the fixture's Decode asks for a 640 x 480 frame, and
 * RowsHold compares a range of rows with the expected colour. The decoder owns the frame it
 * returns and reuses it for the next image, so a frame can still hold rows of an earlier one. The
 * tests call Init before the first Decode, Reset after a failed one and Free at the end.
 */
#include "jpeg_decoder.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kPitch = kWidth * 3;

struct Bgr {
    std::uint8_t b, g, r;
};

// A JPEG of the given size in one colour, made at high quality without chroma subsampling
// so that decoded pixels stay within a few steps of the colour.
std::vector<std::uint8_t> MakeJpeg(int width, int height, Bgr colour) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < pixels.size(); i += 3) {
        pixels[i] = colour.b;
        pixels[i + 1] = colour.g;
        pixels[i + 2] = colour.r;
    }
    tjhandle handle = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // A pitch of 0 means rows packed without padding. With jpeg null and size 0 the library
    // allocates the output itself, so tjFree has to release it.
    const int rc = tjCompress2(handle, pixels.data(), width, 0, height, TJPF_BGR, &jpeg, &size,
                               TJSAMP_444, 95, 0);
    std::vector<std::uint8_t> out;
    if (rc == 0) {
        out.assign(jpeg, jpeg + size);
    }
    tjFree(jpeg);
    tjDestroy(handle);
    return out;
}

// Tests the rows from firstRow up to but not including endRow. Each channel may be off by 4, since
// JPEG is lossy.
bool RowsHold(const std::uint8_t* frame, int firstRow, int endRow, Bgr colour) {
    for (int row = firstRow; row < endRow; ++row) {
        for (int x = 0; x < kWidth; ++x) {
            const std::uint8_t* p = frame + row * kPitch + x * 3;
            if (std::abs(p[0] - colour.b) > 4 || std::abs(p[1] - colour.g) > 4 ||
                std::abs(p[2] - colour.r) > 4) {
                return false;
            }
        }
    }
    return true;
}

// In both colours b and r lie at least 180 apart, so a swapped byte order lands far outside the
// tolerance of 4.
constexpr Bgr kBlue{200, 30, 20};
constexpr Bgr kRed{20, 40, 210};

class JpegDecoderTest : public ::testing::Test {
protected:
    // A failed assertion here makes GoogleTest skip the test body, so no test runs on a decoder
    // that is not set up.
    void SetUp() override { ASSERT_EQ(decoder.Init(), 0); }
    void TearDown() override { decoder.Free(); }
    const std::uint8_t* Decode(const std::vector<std::uint8_t>& jpeg) {
        return decoder.Decode(jpeg.data(), jpeg.size(), kWidth, kHeight);
    }
    CJpegDecoder decoder;
};

TEST_F(JpegDecoderTest, FullFrameIsBgrTopRowFirst) {
    // Top half blue, bottom half red: tells row order and byte order apart.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kPitch) * kHeight);
    for (int row = 0; row < kHeight; ++row) {
        const Bgr c = row < kHeight / 2 ? kBlue : kRed;
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t* p = pixels.data() + row * kPitch + x * 3;
            p[0] = c.b;
            p[1] = c.g;
            p[2] = c.r;
        }
    }
    tjhandle handle = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    ASSERT_EQ(tjCompress2(handle, pixels.data(), kWidth, 0, kHeight, TJPF_BGR, &jpeg, &size,
                          TJSAMP_444, 95, 0),
              0);
    // The JPEG is freed before the frame is looked at, so the pixels have to lie in the decoder's
    // own memory.
    const std::uint8_t* frame = decoder.Decode(jpeg, size, kWidth, kHeight);
    tjFree(jpeg);
    tjDestroy(handle);

    ASSERT_NE(frame, nullptr);
    // The colour changes at row 240; rows 232 to 247 around it are left out of the comparison.
    EXPECT_TRUE(RowsHold(frame, 0, 232, kBlue));
    EXPECT_TRUE(RowsHold(frame, 248, kHeight, kRed));
}

TEST_F(JpegDecoderTest, HalfHeightImageFillsFirst240Rows) {
    // Paints the whole frame blue first, so that the rows below the shorter image have a known
    // content.
    ASSERT_NE(Decode(MakeJpeg(kWidth, kHeight, kBlue)), nullptr);
    const std::uint8_t* frame = Decode(MakeJpeg(kWidth, 240, kRed));
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(RowsHold(frame, 0, 240, kRed));
    EXPECT_TRUE(RowsHold(frame, 240, kHeight, kBlue)) << "rows below the image are left alone";
}

TEST_F(JpegDecoderTest, BadImagesFailAndTheResetDecoderWorksAgain) {
    const std::vector<std::uint8_t> good = MakeJpeg(kWidth, kHeight, kBlue);
    ASSERT_FALSE(good.empty());
    const std::uint8_t* const buffer = Decode(good);
    ASSERT_NE(buffer, nullptr);
    std::vector<std::uint8_t> garbage(4096);
    // A fixed seed gives the same garbage on each run with the same C library.
    std::srand(7);
    for (auto& byte : garbage) {
        byte = static_cast<std::uint8_t>(std::rand());
    }
    struct Case {
        const char* name;
        std::vector<std::uint8_t> data;
    };
    // The truncated cases need good to hold at least 700 bytes. The last two bytes of a JPEG are
    // its end marker, and 720 x 240 is too wide although its height fits.
    const Case cases[] = {
        {"two bytes", {0xFF, 0xD8}},
        {"garbage", garbage},
        {"truncated after the headers", {good.begin(), good.begin() + 700}},
        {"truncated halfway", {good.begin(), good.begin() + good.size() / 2}},
        {"missing end marker", {good.begin(), good.end() - 2}},
        {"wider and taller than the frame", MakeJpeg(800, 600, kRed)},
        {"wider than the frame", MakeJpeg(720, 240, kRed)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Decode(c.data), nullptr);
        ASSERT_EQ(decoder.Reset(), 0);
        const std::uint8_t* frame = Decode(good);
        EXPECT_EQ(frame, buffer) << "a reset keeps the frame buffer";
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(RowsHold(frame, 0, kHeight, kBlue));
    }
}

TEST_F(JpegDecoderTest, NothingDecodesWithoutInitOrData) {
    const std::vector<std::uint8_t> good = MakeJpeg(kWidth, kHeight, kBlue);
    EXPECT_EQ(decoder.Decode(nullptr, good.size(), kWidth, kHeight), nullptr);
    EXPECT_EQ(decoder.Decode(good.data(), 0, kWidth, kHeight), nullptr);
    // The size asked for decides, not that of the image, which is 640 wide and decodes when 640 is
    // asked for.
    EXPECT_EQ(decoder.Decode(good.data(), good.size(), 721, kHeight), nullptr)
        << "a frame larger than the buffer is refused";
    decoder.Free();
    EXPECT_EQ(Decode(good), nullptr);
    ASSERT_EQ(decoder.Reset(), 0) << "a reset after Free allocates again";
    EXPECT_NE(Decode(good), nullptr);
}

TEST(JpegDecoderChannels, EachChannelKeepsItsOwnFrame) {
    CJpegDecoder rear;
    CJpegDecoder front;
    ASSERT_EQ(rear.Init(), 0);
    ASSERT_EQ(front.Init(), 0);
    const std::vector<std::uint8_t> blue = MakeJpeg(kWidth, kHeight, kBlue);
    const std::vector<std::uint8_t> red = MakeJpeg(kWidth, kHeight, kRed);
    // Both frames are compared only after both decodes: with a shared buffer the rear frame would
    // hold red by then.
    for (int i = 0; i < 2; ++i) {
        const std::uint8_t* rearFrame = rear.Decode(blue.data(), blue.size(), kWidth, kHeight);
        const std::uint8_t* frontFrame = front.Decode(red.data(), red.size(), kWidth, kHeight);
        ASSERT_NE(rearFrame, nullptr);
        ASSERT_NE(frontFrame, nullptr);
        EXPECT_TRUE(RowsHold(rearFrame, 0, kHeight, kBlue));
        EXPECT_TRUE(RowsHold(frontFrame, 0, kHeight, kRed));
    }
    rear.Free();
    front.Free();
}

} // namespace
