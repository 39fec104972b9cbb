// A chip that stays busy: every wait gives up after 18,000,000 status reads
// 2 us apart, logs, and the driver goes on as each wait's caller says. (The
// self tests' waits end their runs in selftest_test.cpp.)
#include "imgcodec_fixture.h"

#include <ostream>

#include <cerrno>

namespace imgcodec_test {
namespace {

// Status reads and 2 us waits from the moment of construction.
class WaitCount {
public:
    explicit WaitCount(const sim::W99685Model& chip)
        : chip_(chip), reads_(chip.status_reads()), waits_(sim_delay_calls(2000)) {}
    uint64_t reads() const { return chip_.status_reads() - reads_; }
    uint64_t waits() const { return sim_delay_calls(2000) - waits_; }

private:
    const sim::W99685Model& chip_;
    uint64_t reads_;
    uint64_t waits_;
};

struct Type1Case {
    uint64_t busy_reads;
    bool times_out;
};

void PrintTo(const Type1Case& c, std::ostream* os) {
    *os << c.busy_reads << " busy reads";
}

class Type1WaitTest : public ImgcodecTest, public ::testing::WithParamInterface<Type1Case> {};

// A command without result is written after the wait in any case.
TEST_P(Type1WaitTest, GivesUpAfterItsCountOfPolls) {
    const Type1Case& c = GetParam();
    load(1);
    sim_file* f = open_minor(0);
    rear->chip.hang(c.busy_reads);
    const size_t log_at = log_mark();
    const WaitCount count(rear->chip);
    EXPECT_EQ(ioctl_with(f, kSetQp, {2}), -ENOTTY); // one SetQPValue
    EXPECT_EQ(count.reads(), kPolls);
    EXPECT_EQ(count.waits(), kPolls - 1);
    EXPECT_EQ(log_count("SendCMDType1: time out - before write\n", log_at), c.times_out ? 1u : 0u);
    EXPECT_EQ(rear->chip.commands().back(), (sim::ChipCommand{0x57, 0x0E, 0, 0, 0, 2}));
}

INSTANTIATE_TEST_SUITE_P(Busy, Type1WaitTest,
                         ::testing::Values(Type1Case{kPolls - 1, false}, Type1Case{kPolls, true}),
                         [](const auto& info) {
                             return std::string(info.param.times_out ? "ForTheWholeBound"
                                                                     : "UntilTheLastPoll");
                         });

// Both waits of a command with result time out; the stale registers are used.
TEST_F(ImgcodecTest, Type2CommandOfAHungChipLogsBothWaitsAndUsesStaleResults) {
    load(1);
    sim_file* f = open_minor(0);
    rear->chip.hang(2 * kPolls);
    const size_t log_at = log_mark();
    const WaitCount count(rear->chip);
    EXPECT_EQ(test_command(f, 1), -ENOTTY); // firmware version, then image format
    EXPECT_EQ(
        log_from(log_at),
        (std::vector<std::string>{
            "SendCMDType2: time out - before write \n", "SendCMDType2: time out - after write\n",
            // the chip never answered: the registers hold the parameters sent
            "w99685_ioctl: \n drv result : Firmware version major 0,minor 0\n",
            "GetImageFormat: format 20\n"}));
    EXPECT_EQ(count.reads(), 2 * kPolls + 2);
}

TEST_F(ImgcodecTest, Type3CommandOfAHungChipReadsAStaleLength) {
    load(1);
    sim_file* f = open_minor(0);
    rear->chip.hang(2 * kPolls, 2); // after the read's SetOpMode and FastSnapShot
    const size_t log_at = log_mark();
    EXPECT_EQ(read_frame(f, kFrameMax), 0);
    EXPECT_EQ(log_from(log_at),
              (std::vector<std::string>{"SendCMDType3: time out - before write\n",
                                        "SendCMDType3: time out - after write\n"}));
    EXPECT_EQ(rear->chip.data_reads(), 0u);
}

// The second of a frame's six blocks never becomes ready: the read fails
// after the first block's 512 bytes, and the next read starts afresh.
TEST_F(ImgcodecTest, BlockThatNeverBecomesReadyMidFrameFailsTheRead) {
    load(1);
    sim_file* f = open_minor(0);
    rear->chip.stall_after_blocks(1);
    const size_t log_at = log_mark();
    const WaitCount count(rear->chip);
    EXPECT_EQ(read_frame(f, kFrameMax), -EIO);
    EXPECT_EQ(log_from(log_at),
              (std::vector<std::string>{"w99685_bf_read: Read timedout\n",
                                        "SingleCapture: jpeg read error ->  wait error\n"}));
    // two frames, a type 3's two waits, the first block's wait, the second's bound
    EXPECT_EQ(count.reads(), 5 + kPolls);
    EXPECT_EQ(rear->chip.data_reads(), 512u);

    rear->chip.stall_after_blocks(std::nullopt);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(read_frame(f, kFrameMax, &bytes), 3000);
    bytes.resize(3000);
    EXPECT_EQ(bytes, sim::W99685Model::frame_bytes(3000, 2));
}

TEST_F(ImgcodecTest, FirmwareThatNeverStartsFailsTheOpen) {
    rear->chip.set_boot_time_us(std::nullopt);
    load(1);
    const size_t log_at = log_mark();
    const WaitCount count(rear->chip);
    EXPECT_EQ(open_error(0), -EIO);
    EXPECT_EQ(count.reads(), kPolls);
    EXPECT_EQ(log_count("DownloadFirmware: time out - firmware not ready\n", log_at), 1u);
    EXPECT_EQ(log_count("Firmware download success. \n ", log_at), 0u);
    EXPECT_EQ(sim_irqs_requested(), 0u);
    EXPECT_EQ(sim_bus_mappings(), 0u);

    rear->chip.set_boot_time_us(50000);
    open_minor(0);
}

} // namespace
} // namespace imgcodec_test
