/*
 * Checks the bytes AsdBuilder produces by building small recordings in memory and reading fields
 * back at fixed offsets. The chunk calls return the chunk's offset, where a 2-byte tag is followed
 * by the body, whose first 4 bytes are the back-pointer. Body offsets are therefore counted from
 * the returned offset plus 2. Each test makes its own builders and shares only the payload and the
 * Version helper.
 */
#include "asd_builder.h"
#include "le_bytes.h"
#include "sound_blocks.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using asdgen::AsdBuilder;
using asdgen::AsdHeaderFields;

// Only the start and end markers are those of a JPEG; these 7 bytes are a payload to be stored,
// not a decodable picture.
const std::vector<std::uint8_t> kJpeg = {0xFF, 0xD8, 1, 2, 3, 0xFF, 0xD9};

AsdHeaderFields Version(std::uint8_t version) {
    AsdHeaderFields header;
    header.version = version;
    header.vehicle.vehicleNumber = "AB 1234";
    return header;
}

// Every chunk kind, with foreign bytes between two of them; each chunk's back-pointer
// must name the tag of the chunk before it, and each chunk must start where the one
// before it (and the foreign bytes) end.
TEST(AsdBuilder, BackPointersChainEveryChunkKindInEveryVersion) {
    for (std::uint8_t version : {5, 6, 7, 8}) {
        SCOPED_TRACE(version);
        AsdBuilder asd(Version(version));
        struct Chunk {
            std::uint32_t offset;
            std::uint16_t tag;
            std::size_t size; // tag and body
        };
        std::vector<Chunk> chunks;
        // Sizes are written out by hand instead of asked from the builder: here 2 for the tag, 24
        // for the fixed fields and 7 for the payload, 33 in all.
        chunks.push_back({asd.Video(1, 100, 5, kJpeg), asd::TAG_VIDEO, 2 + 24 + kJpeg.size()});
        chunks.push_back({asd.GSensor(1, 2, 3), asd::TAG_GSENSOR, 2 + 20});
        asd.Raw(std::vector<std::uint8_t>{0x07, 0xFF, 0xAA}); // unknown tag and a stray byte
        chunks.push_back({asd.Gps({}), asd::TAG_GPS, 2 + 92});
        chunks.push_back({asd.Sound(asdgen::ToneBlock(0)), asd::TAG_SOUND, 2 + 16 + 8192});
        chunks.push_back({asd.Video(0, 100, 7, kJpeg, 640, 240), asd::TAG_VIDEO, 2 + 24 + 7});

        const auto& bytes = asd.Bytes();
        // The first chunk follows the 28-byte header, or in version 8 also the 54-byte info block,
        // 28 + 54 = 82.
        std::size_t expected = version == 8 ? 82 : 28;
        // The first chunk has none before it, so its back-pointer must be 0.
        std::uint32_t previous = 0;
        for (std::size_t i = 0; i < chunks.size(); ++i) {
            SCOPED_TRACE(i);
            // The three foreign bytes sit before the GPS chunk. They move its start but not
            // `previous`, so its back-pointer must skip them and name the G-sensor chunk. In
            // version 5 the chunks start at 28, 61, 86, 180 and 8390.
            if (i == 2) {
                expected += 3;
            }
            EXPECT_EQ(chunks[i].offset, expected);
            EXPECT_EQ(U16At(bytes, chunks[i].offset), chunks[i].tag);
            EXPECT_EQ(U32At(bytes, chunks[i].offset + 2), previous);
            previous = chunks[i].offset;
            expected += chunks[i].size;
        }
        // Nothing may follow the last chunk.
        EXPECT_EQ(bytes.size(), expected);
    }
}

TEST(AsdBuilder, HeaderAndVehicleInfoFields) {
    AsdHeaderFields header;
    header.vehicle.speedUnit = 1;
    header.vehicle.passwordFlag = 1;
    header.vehicle.password = "0123456789XYZ"; // cut to the 10-byte field, unterminated
    header.vehicle.vehicleNumber = "VAN 77";
    AsdBuilder asd(header);
    asd.Video(1, 0, 0, kJpeg);
    asd.Video(0, 0, 0, kJpeg);
    const auto& b = asd.Bytes();
    // The magic and the version are not set above, so these two check the defaults.
    EXPECT_EQ(b[0], 17);
    EXPECT_EQ(b[1], 8);
    EXPECT_EQ(U32At(b, 8), 2u); // follows the video chunks
    EXPECT_EQ(b[28], 1);
    EXPECT_EQ(b[29], 1);
    // Read by its fixed range, since the full field has no terminator and a C string would run on
    // into the vehicle number at 42.
    EXPECT_EQ(std::string(b.begin() + 32, b.begin() + 42), "0123456789");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[42])), "VAN 77");

    AsdHeaderFields fixed = Version(6);
    fixed.magic = 0x12;
    fixed.frameCount = 999;
    AsdBuilder other(fixed);
    other.Video(1, 0, 0, kJpeg);
    EXPECT_EQ(other.Bytes()[0], 0x12);
    // The explicit count wins over the single video chunk written.
    EXPECT_EQ(U32At(other.Bytes(), 8), 999u);
    EXPECT_EQ(U16At(other.Bytes(), 28), asd::TAG_VIDEO); // no info block before version 8
}

TEST(AsdBuilder, BodyFieldsAtTheirOffsets) {
    AsdBuilder asd(Version(7));
    // These values contradict the 7-byte payload on purpose: the builder must store them unchanged
    // so that tests can make damaged recordings.
    asdgen::VideoFields bad;
    bad.width = 320;
    bad.height = 240;
    bad.channel = 2;
    bad.seconds = -5;
    bad.microseconds = 999999;
    bad.jpegLength = 200000;
    const std::uint32_t video = asd.Video(bad, kJpeg);
    const std::uint32_t g = asd.GSensor(4001, -4001, 1024);
    asdgen::GpsFix fix;
    fix.latitudeHemisphere = 'S';
    fix.longitudeHemisphere = 'W';
    fix.speed = 55;
    fix.heading = 359;
    fix.latitude = "33.865143";
    fix.longitude = "151.209900123456789012345678"; // fills the 25-byte field
    fix.hour = 24;
    const std::uint32_t gps = asd.Gps(fix);
    const auto& b = asd.Bytes();

    const std::size_t v = video + 2;
    EXPECT_EQ(U16At(b, v + 4), 320);
    EXPECT_EQ(U16At(b, v + 6), 240);
    EXPECT_EQ(b[v + 8], 2);
    EXPECT_EQ(U32At(b, v + 12), 200000u);
    EXPECT_EQ(S32At(b, v + 16), -5);
    EXPECT_EQ(S32At(b, v + 20), 999999);

    EXPECT_EQ(S16At(b, g + 2 + 4), 4001);  // X
    // The negative value also shows that the sign survives the 16-bit field.
    EXPECT_EQ(S16At(b, g + 2 + 6), -4001); // Z
    EXPECT_EQ(S16At(b, g + 2 + 8), 1024);  // Y

    const std::size_t r = gps + 2;
    EXPECT_EQ(b[r + 5], 'S');
    EXPECT_EQ(b[r + 6], 'W');
    EXPECT_EQ(S32At(b, r + 12), 55);
    EXPECT_EQ(S32At(b, r + 16), 359);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[r + 28])), "33.865143");
    // The 28 characters given are cut to the 25 of the field, again without a terminator.
    EXPECT_EQ(std::string(b.begin() + r + 43, b.begin() + r + 68), "151.209900123456789012345");
    // The test does not set this field, so 26 comes from the defaults of GpsFix.
    EXPECT_EQ(S32At(b, r + 68), 26);
    EXPECT_EQ(S32At(b, r + 80), 24);
    // The GPS chunk is last, so the file must end where its 92-byte body does.
    EXPECT_EQ(b.size(), r + 92);
}

TEST(AsdBuilder, FaultHooksOverrideBackPointerAndTruncate) {
    AsdBuilder asd(Version(6));
    const std::uint32_t first = asd.GSensor(0, 0, 0);
    const std::uint32_t second = asd.GSensor(0, 0, 0);
    // Overwrites the back-pointer of a chunk already written; the next chunk shows whether the
    // builder's own chain was disturbed.
    asd.SetBackPointer(second, 12345);
    const std::uint32_t third = asd.GSensor(0, 0, 0);
    EXPECT_EQ(U32At(asd.Bytes(), second + 2), 12345u);
    EXPECT_EQ(U32At(asd.Bytes(), third + 2), second); // the chain itself goes on
    EXPECT_EQ(U32At(asd.Bytes(), first + 2), 0u);
    // Cuts inside the third chunk, after its tag and three of the four back-pointer bytes.
    asd.Truncate(third + 5);
    EXPECT_EQ(asd.Size(), third + 5);
    // 20 is less than the 28-byte header, so even the header can be cut.
    asd.Truncate(20);
    EXPECT_EQ(asd.Size(), 20u);
}

} // namespace
