// The chip's two protocol self tests (test sub-commands 4 and 5). Each runs
// 1000 cycles; the chip hangs after the cycles a test looks at, which ends
// the self test through its bounded wait.
#include "imgcodec_fixture.h"

#include <cerrno>

namespace imgcodec_test {
namespace {

constexpr const char* kDma = "Test_W99685CMD_MassDataDMA";
constexpr const char* kCmd = "Test_W99685CMD_MassDataCMD";

class SelfTest : public ImgcodecTest {
protected:
    // Runs sub-command `sub` with the chip hanging after `commands` commands.
    std::vector<std::string> run(uint16_t sub, uint32_t commands) {
        load(1);
        sim_file* f = open_minor(0);
        rear->chip.hang(sim::W99685Model::kForever, commands);
        sim_bus_trace(false); // millions of data port accesses
        const size_t log_at = log_mark();
        EXPECT_EQ(test_command(f, sub), -ENOTTY);
        rear->chip.hang(0);
        return log_from(log_at);
    }
};

// Two DMA cycles (a write and a read-back command each), then a hang.
TEST_F(SelfTest, DmaCyclesWriteAndCompare100BlocksOfThePattern) {
    const auto log = run(4, 5);
    EXPECT_EQ(log,
              (std::vector<std::string>{format("%s: Test IO Port through DMA mode!\r\n", kDma),
                                        format("%s: Pass=51200                     \r\n", kDma),
                                        format("%s: Error=0                    \r\n", kDma),
                                        format("%s: Pass=102400                     \r\n", kDma),
                                        format("%s: Error=0                    \r\n", kDma),
                                        format("%s: time out\n", kDma)}));
    EXPECT_EQ(commands_with(rear->chip, 0x04, 0x58).front(),
              (sim::ChipCommand{0x58, 0x04, 100, 0, 0, 10}));
}

TEST_F(SelfTest, DmaCountsEveryByteThatComesBackWrong) {
    rear->chip.corrupt_dma_byte(7);
    const auto log = run(4, 5);
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[1], format("%s: Pass=51199                     \r\n", kDma));
    EXPECT_EQ(log[2], format("%s: Error=1                    \r\n", kDma));
    EXPECT_EQ(log[3], format("%s: Pass=102398                     \r\n", kDma));
    EXPECT_EQ(log[4], format("%s: Error=2                    \r\n", kDma));
}

// One cycle of 256 passes over the special registers 0xA000 to 0xA0FF, each
// pass 256 writes and 256 read-backs, then a hang.
TEST_F(SelfTest, CommandPortCycleWritesAndReadsBackTheSpecialRegisters) {
    const auto log = run(5, 256 * 512 + 1);
    std::vector<std::string> expected = {
        format("%s: Test CMD Port Mass Data Transfer Start!\r\n", kCmd)};
    const char* progress[16] = {"Testing.... ",         "Testing.... ",
                                "Testing.... ",         "Testing........",
                                "Testing........",      "Testing........",
                                "Testing............ ", "Testing............ ",
                                "Testing............ ", "Testing........     ",
                                "Testing........     ", "Testing....         ",
                                "Testing....         ", "Testing....         ",
                                "Testing....         ", nullptr};
    for (unsigned pass = 0; pass < 256; pass++) {
        if (progress[pass & 15]) {
            expected.push_back(format("%s: %s\r", kCmd, progress[pass & 15]));
        }
    }
    expected.push_back(format("%s: Pass=65536                         \r\n", kCmd));
    expected.push_back(format("%s: Error=0\r\n", kCmd));
    expected.push_back(format("%s: time out\n", kCmd));
    EXPECT_EQ(log, expected);
    const auto& regs = rear->chip.special_registers();
    for (unsigned r = 0; r < 256; r++) {
        EXPECT_EQ(regs.at(static_cast<uint16_t>(0xA000 + r)), r);
    }
}

} // namespace
} // namespace imgcodec_test
