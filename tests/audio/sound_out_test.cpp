/*
 * Plays known blocks through CSoundOut and CDxSpeakerOut and checks the sound, the position and
 * the write index. Two tests send the sound to a file through SDL's disk driver and compare its
 * bytes; the last names a driver that does not exist, to get the timing without a device. The
 * driver is chosen through environment variables, so these must be set before Open.
 */
#include "sound_out.h"
#include "speaker_out.h"
#include "test_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// At 8000 samples per second, 16 bits and 2 channels this is 32000 bytes per second, so one block
// lasts 256 ms.
constexpr std::uint32_t kBlockSize = 8192;
using Block = std::array<std::uint8_t, kBlockSize>;

// A block whose every byte is non-zero and that differs from the blocks of other seeds.
Block PatternBlock(int seed) {
    // The remainder is 0 to 254 and the added 1 makes it 1 to 255. Byte 0 is 32 for seed 1 and 63
    // for seed 2, so swapped blocks show up in a comparison.
    Block block;
    for (std::size_t i = 0; i < block.size(); ++i) {
        block[i] =
            static_cast<std::uint8_t>(1 + (i * 7 + static_cast<std::size_t>(seed) * 31) % 255);
    }
    return block;
}

// Sets an environment variable for one test and puts the old value back after it, so a
// test never leaves its sound driver to the next one run in the same process.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name) {
        // The old value is copied into a string because the pointer from getenv may no longer hold
        // it after setenv.
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        // An empty optional means the variable was not set before, which is not the same as set to
        // an empty value, so it is removed again.
        if (m_old) {
            setenv(m_name, m_old->c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }
    // A copy would restore the old value a second time, at the wrong moment.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass string
    // literals.
    const char* m_name;
    std::optional<std::string> m_old;
};

// SDL's disk driver, which writes what it plays to a file of the test's own folder.
struct DiskDriver {
    // Members are initialised in the order they are declared, so the path must stay above the
    // variable that uses it. Tests declare the DiskDriver before the output, so the variables are
    // still set while the output is destroyed.
    std::string path = (TestFolder() / "played.raw").string();
    ScopedEnv driver{"SDL_AUDIODRIVER", "disk"};
    ScopedEnv file{"SDL_DISKAUDIOFILE", path};
};

// Polls the position every 2 ms, as the playback engine does, until it reaches `bytes`.
template <typename Output> bool WaitForPosition(Output& out, int bytes) {
    // The deadline turns a position that stalls into a failed test instead of an endless loop.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (out.GetPosition() < bytes) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, which the size checks in the tests then
    // report.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stretch of the device's output from its first non-silent byte on.
std::vector<std::uint8_t> SoundAfterSilence(const std::vector<std::uint8_t>& played) {
    // The file may begin with silence played before the first block. Skipping it works only
    // because the test sounds start with a non-zero byte. If everything is silent the result is
    // empty.
    const auto first = std::find_if(played.begin(), played.end(), [](auto b) { return b != 0; });
    return {first, played.end()};
}

TEST(SoundOut, DeviceOutputIsTheBlocksWrittenInOrder) {
    const DiskDriver disk;
    const std::string& path = disk.path;
    CDxSpeakerOut speaker;
    ASSERT_EQ(speaker.Open(8000, 16, 2, kBlockSize), 0);
    std::vector<std::uint8_t> expected;
    for (int seed = 1; seed <= 3; ++seed) {
        const Block block = PatternBlock(seed);
        ASSERT_EQ(speaker.Write(block.data(), block.size()), 1);
        expected.insert(expected.end(), block.begin(), block.end());
    }
    ASSERT_TRUE(WaitForPosition(speaker, 3 * kBlockSize));
    EXPECT_EQ(speaker.GetPosition(), 3 * static_cast<int>(kBlockSize))
        << "the position does not pass what was written";
    // Closing comes before reading the file, so the comparison does not run while the device is
    // still writing.
    speaker.Close();

    const std::vector<std::uint8_t> sound = SoundAfterSilence(ReadFile(path));
    // Must hold before the comparisons below, which step expected.size() bytes into the sound.
    ASSERT_GE(sound.size(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), sound.begin()));
    EXPECT_TRUE(std::all_of(sound.begin() + static_cast<long>(expected.size()), sound.end(),
                            [](auto b) { return b == 0; }))
        << "silence follows once the ring is empty";
}

TEST(SoundOut, VolumeScalesBothChannels) {
    const DiskDriver disk;
    const std::string& path = disk.path;
    CDxSpeakerOut speaker;
    // The volume is set before Open, so the test also shows that opening keeps it.
    speaker.SetVolume(50);
    ASSERT_EQ(speaker.Open(8000, 16, 2, kBlockSize), 0);
    Block block;
    for (std::size_t i = 0; i < block.size(); i += 4) {
        // Left 1000 (0x03E8), right -1000 (0xFC18), little-endian.
        block[i] = 0xE8;
        block[i + 1] = 0x03;
        block[i + 2] = 0x18;
        block[i + 3] = 0xFC;
    }
    ASSERT_EQ(speaker.Write(block.data(), block.size()), 1);
    ASSERT_TRUE(WaitForPosition(speaker, kBlockSize));
    speaker.Close();

    const std::vector<std::uint8_t> sound = SoundAfterSilence(ReadFile(path));
    ASSERT_GE(sound.size(), kBlockSize);
    // The bytes are 0x01F3 and 0xFE0D, little-endian. At volume 50 an amplitude of 1000 comes out
    // as 499, not 500, and equally large for both signs.
    const std::array<std::uint8_t, 4> half = {0xF3, 0x01, 0x0D, 0xFE}; // 499 and -499
    for (std::size_t i = 0; i < kBlockSize; i += 4) {
        ASSERT_TRUE(std::equal(half.begin(), half.end(), sound.begin() + static_cast<long>(i)))
            << "at byte " << i;
    }
}

TEST(SoundOut, WriteIndexCyclesAndResetKeepsIt) {
    CSoundOut out;
    ASSERT_EQ(out.Open(8000, 16, 2, kBlockSize), 0);
    const Block block = PatternBlock(1);
    // Nine rounds go once past the wrap: the index is 0 after round 8 and 1 after round 9. The
    // Reset in each round empties the queue, so no fill is refused for lack of a free buffer.
    for (int i = 1; i <= 9; ++i) {
        ASSERT_EQ(out.FillBuffer(block.data(), block.size()), 1);
        out.PlayBuffer();
        EXPECT_EQ(out.WriteIndex(), i % CSoundOut::kBufferCount);
        EXPECT_EQ(out.Reset(), 1);
        EXPECT_EQ(out.WriteIndex(), i % CSoundOut::kBufferCount) << "reset keeps the index";
    }
}

TEST(SoundOut, ResetDropsTheQueueAndZeroesThePosition) {
    CDxSpeakerOut speaker;
    ASSERT_EQ(speaker.Open(8000, 16, 2, kBlockSize), 0);
    const Block block = PatternBlock(2);
    ASSERT_EQ(speaker.Write(block.data(), block.size()), 1);
    ASSERT_EQ(speaker.Write(block.data(), block.size()), 1);
    // Waits until playing has begun, so Reset is tried in the middle of the 512 ms of queued
    // sound.
    ASSERT_TRUE(WaitForPosition(speaker, 1));
    EXPECT_EQ(speaker.Reset(), 1);
    EXPECT_EQ(speaker.GetPosition(), 0);
    // 150 ms would be 4800 bytes of sound, enough for a block left in the queue to move the
    // position.
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(speaker.GetPosition(), 0) << "nothing is left to play after a reset";
}

TEST(SoundOut, RefusedWritesQueueNothing) {
    CDxSpeakerOut speaker;
    // One byte longer than a block: passed whole it is too long, passed with kBlockSize it is a
    // valid block.
    std::vector<std::uint8_t> oversized(kBlockSize + 1, 1);
    EXPECT_EQ(speaker.Write(oversized.data(), kBlockSize), 0) << "no output held";

    CSoundOut out;
    ASSERT_EQ(out.Open(8000, 16, 2, kBlockSize), 0);
    EXPECT_EQ(out.FillBuffer(oversized.data(), oversized.size()), 0);
    EXPECT_EQ(out.WriteIndex(), 0);
    // All eight buffers queued: the one at the write index is still the device's.
    for (int i = 0; i < CSoundOut::kBufferCount; ++i) {
        // Filling all eight takes far less than the 256 ms of the first block, so no buffer is
        // free again by the time of the ninth fill.
        ASSERT_EQ(out.FillBuffer(oversized.data(), kBlockSize), 1);
        out.PlayBuffer();
    }
    EXPECT_EQ(out.FillBuffer(oversized.data(), kBlockSize), 0);
    // After a refused fill PlayBuffer has nothing new to queue and must not move the index on.
    out.PlayBuffer();
    EXPECT_EQ(out.WriteIndex(), 0);
    EXPECT_EQ(out.Open(8000, 8, 2, kBlockSize), -1) << "only 16-bit sound is played";
}

TEST(SoundOut, WithoutADeviceThePositionFollowsRealTime) {
    const ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    CSoundOut out;
    // Open still succeeds without a device.
    ASSERT_EQ(out.Open(8000, 16, 2, kBlockSize), 0);
    ASSERT_FALSE(out.HasDevice());
    const Block block = PatternBlock(3);

    // Taken before the block is queued, so the measured time cannot come out shorter than the
    // playing time.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(out.FillBuffer(block.data(), block.size()), 1);
    out.PlayBuffer();
    EXPECT_LT(out.GetPosition(), static_cast<int>(kBlockSize));
    ASSERT_TRUE(WaitForPosition(out, kBlockSize));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 250ms) << "a block lasts 256 ms";

    // This idle time is longer than a block. If it were banked, the next block would count as
    // played at once and the check after it would fail.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(out.GetPosition(), static_cast<int>(kBlockSize))
        << "the position does not pass what was written";
    ASSERT_EQ(out.FillBuffer(block.data(), block.size()), 1);
    out.PlayBuffer();
    EXPECT_LT(out.GetPosition(), 2 * static_cast<int>(kBlockSize)) << "idle time is not banked";
    EXPECT_EQ(out.Reset(), 1);
    EXPECT_EQ(out.GetPosition(), 0);
}

} // namespace
