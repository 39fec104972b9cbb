// Sampling: the sensor transactions, the record values, the
// volume rules, the tick period and the SPI wait budget.
#include "accelmon_fixture.h"

namespace accelmon_test {
namespace {

struct AxisBytes {
    uint8_t high;
    uint8_t low;
    int16_t value; // high * 256 + low taken unsigned
};

const AxisBytes kAxisBytes[] = {
    {0x01, 0x80, 384}, {0xFF, 0x80, -128},  {0x00, 0x00, 0},      {0x00, 0xFF, 255},
    {0xFF, 0xFF, -1},  {0x7F, 0xFF, 32767}, {0x80, 0x00, -32768}, {0x12, 0x34, 0x1234},
};

TEST_F(AccelmonTest, RecordValueIsHighByteTimes256PlusLowByte) {
    load();
    sim_file* f = start_sampling();
    for (const AxisBytes& c : kAxisBytes) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << "high 0x" << int(c.high) << " low 0x" << int(c.low));
        // The same pair on X, and on Y and Z shifted, to see each axis' registers.
        accel3x_set_reg(0x29, c.high);
        accel3x_set_reg(0x28, c.low);
        accel3x_set_reg(0x2B, c.high);
        accel3x_set_reg(0x2A, 0x00);
        accel3x_set_reg(0x2D, 0x00);
        accel3x_set_reg(0x2C, c.low);
        sim_advance_jiffies(kPeriod);
        Record r = read_record(f);
        EXPECT_EQ(c.value, r[0]);
        EXPECT_EQ(static_cast<int16_t>(static_cast<int8_t>(c.high) * 256), r[1]);
        EXPECT_EQ(c.low, r[2]);
    }
}

TEST_F(AccelmonTest, TickRunsSixTransactionsInOrder) {
    load();
    sim_file* f = start_sampling();
    size_t before = accel3x_transactions();
    sim_advance_jiffies(kPeriod);
    EXPECT_EQ(tick_transactions(), transactions_since(before));
    EXPECT_EQ(0u, s3c2410_spi_unselected_bytes(0)) << "every byte with the chip selected";
    EXPECT_EQ(1, s3c2410_pin_level(kChipSelect));

    before = accel3x_transactions();
    sim_advance_jiffies(kPeriod);
    EXPECT_EQ(tick_transactions(), transactions_since(before));
    (void)f;
}

TEST_F(AccelmonTest, TickPeriodIs33JiffiesAtHz100) {
    load();
    sim_file* f = start_sampling();
    unsigned long started = sim_jiffies();

    sim_advance_jiffies(kPeriod - 1);
    EXPECT_EQ(0u, sigios()) << "none at +32";
    EXPECT_EQ(1u, accel3x_transactions()) << "only open's";
    sim_advance_jiffies(1);
    ASSERT_EQ(1u, sigios()) << "a sample at +33";
    EXPECT_EQ(started + kPeriod, sim_jiffies());
    EXPECT_EQ(330000000ull, sim_signal_at(0)->time_ns - sim_signal_at(0)->time_ns % 10000000ull)
        << "330 ms: 66 ticks of the 2.6.20 kernel's 5 ms";

    sim_advance_jiffies(kPeriod - 1);
    EXPECT_EQ(1u, sigios());
    sim_advance_jiffies(1);
    EXPECT_EQ(2u, sigios());

    sim_advance_jiffies(8 * kPeriod);
    EXPECT_EQ(10u, sigios());
    EXPECT_EQ(1u, sim_timers_pending());
    (void)f;
}

TEST_F(AccelmonTest, StartWhileSamplingRearmsTheRunningTimer) {
    load();
    sim_file* f = start_sampling();
    sim_advance_jiffies(20);
    EXPECT_EQ(0, ioctl(f, kStart));
    EXPECT_EQ(1u, sim_timers_pending()) << "not added a second time";
    sim_advance_jiffies(kPeriod - 1);
    EXPECT_EQ(0u, sigios()) << "the period starts again at the second start";
    sim_advance_jiffies(1);
    EXPECT_EQ(1u, sigios());
}

TEST_F(AccelmonTest, StopEndsSampling) {
    load();
    sim_file* f = open_device();
    EXPECT_EQ(0, ioctl(f, kStop)) << "stop before any start";
    ASSERT_EQ(0, sim_set_fasync(f, true));
    EXPECT_EQ(0, ioctl(f, kStart));
    sim_advance_jiffies(kPeriod);
    EXPECT_EQ(1u, sigios());
    EXPECT_EQ(0, ioctl(f, kStop));
    EXPECT_EQ(0u, sim_timers_pending());
    sim_advance_jiffies(10 * kPeriod);
    EXPECT_EQ(1u, sigios());
    EXPECT_EQ(0, ioctl(f, kStart)) << "and again";
    sim_advance_jiffies(kPeriod);
    EXPECT_EQ(2u, sigios());
}

// The volume field tick by tick. Each step sets the ADC input, then one tick
// runs. The ADC lags one conversion: a tick reads what the previous
// conversion (the previous tick's) measured.
struct VolumeStep {
    uint16_t input; // 10-bit code on ADC input 0 during the tick
    int16_t record; // XYZ[3] after the tick
};

struct VolumeCase {
    const char* name;
    uint16_t previous; // what the conversion before the first tick left
    std::vector<VolumeStep> steps;
};

const VolumeCase kVolumeCases[] = {
    {"first sample reports the level, later ones 255",
     0x200,
     {{0x200, 32}, {0x200, 255}, {0x200, 255}}},
    {"level 0 after load is reported too (100 fits no reading)", 0x000, {{0x000, 0}, {0x000, 255}}},
    {"a change is reported one tick late, once",
     0x200,
     {{0x200, 32}, {0x100, 255}, {0x100, 16}, {0x100, 255}, {0x3FF, 255}, {0x3FF, 54}}},
    {"0x3FF is 63, clamped to 54 in the record", 0x3FF, {{0x3FF, 54}, {0x3FF, 255}}},
    {"levels above 54 compare after the clamp",
     0x3FF,
     {{0x370, 54}, {0x370, 255}, {0x360, 255}, {0x200, 255}, {0x200, 32}}},
    {"the low four bits do not count",
     0x20F,
     {{0x200, 32}, {0x20F, 255}, {0x21F, 255}, {0x21F, 33}}},
};

TEST_F(AccelmonTest, VolumeIsReportedWhenItChangesElse255) {
    for (const VolumeCase& c : kVolumeCases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        load();
        s3c2410_adc_set_data(c.previous);
        sim_file* f = start_sampling();
        for (size_t i = 0; i < c.steps.size(); i++) {
            s3c2410_adc_set_input(0, c.steps[i].input);
            sim_advance_jiffies(kPeriod);
            EXPECT_EQ(c.steps[i].record, read_record(f)[3]) << "tick " << i + 1;
        }
    }
}

TEST_F(AccelmonTest, VolumeIoctlReportsUpTo63AndLeavesTheRecord) {
    load();
    sim_file* f = start_sampling();
    s3c2410_adc_set_input(0, 0x200);
    sim_advance_jiffies(kPeriod);
    Record before = read_record(f);

    s3c2410_adc_set_input(0, 0x3FF);
    long ret = -1;
    uint64_t t0 = sim_now_ns();
    EXPECT_EQ(63, volume(f, &ret)) << "the second read returns the first one's conversion";
    EXPECT_EQ(0, ret);
    EXPECT_GE(sim_now_ns() - t0, 1000000u);
    EXPECT_EQ(1u, sim_delay_calls(1000000)) << "one mdelay(1) between the reads";
    EXPECT_EQ(before, read_record(f));

    sim_advance_jiffies(kPeriod);
    EXPECT_EQ(54, read_record(f)[3]);
}

TEST_F(AccelmonTest, VolumeIoctlReturnsTheConversionTheFirstReadStarted) {
    load();
    sim_file* f = open_device();
    s3c2410_adc_set_data(0x100);     // left from before: level 16
    s3c2410_adc_set_input(0, 0x280); // now: level 40
    EXPECT_EQ(40, volume(f));
}

// Outside user space: 0 and no copy; a faulting copy: -EFAULT.
TEST_F(AccelmonTest, VolumeIoctlWithAnInvalidBuffer) {
    load();
    sim_file* f = open_device();
    size_t copies = sim_user_copies();
    EXPECT_EQ(kEfault, ioctl(f, kGetVolume, reinterpret_cast<unsigned long>(sim_user_unmapped())));
    ASSERT_EQ(copies + 1, sim_user_copies());
    EXPECT_EQ(4u, sim_user_copy_at(copies)->not_copied);
    EXPECT_EQ(0, ioctl(f, kGetVolume, reinterpret_cast<unsigned long>(sim_user_kernel_address())));
    EXPECT_EQ(copies + 1, sim_user_copies()) << "access_ok refuses: no copy tried";
}

TEST_F(AccelmonTest, EachTransactionWaitsOnlyWhileTheControllerIsBusy) {
    load();
    sim_file* f = start_sampling();
    uint64_t before = delays_of_2us();
    sim_advance_jiffies(kPeriod);
    // A byte takes 640 ns at SPPRE 1: one wait of 2 us after each of the two
    // writes, the waits before each byte and at the end find it ready.
    EXPECT_EQ(12u, delays_of_2us() - before);
    EXPECT_EQ(12u, s3c2410_spi_status_busy_reads(0) - 2 /* open's */);
    (void)f;
}

TEST_F(AccelmonTest, SpiWaitsGiveUpAfterTheBudgetOf300PerTransaction) {
    load();
    sim_file* f = start_sampling();
    s3c2410_spi_never_ready(0, true);
    uint64_t before = delays_of_2us();
    uint64_t t0 = sim_now_ns();
    sim_advance_jiffies(kPeriod);
    EXPECT_EQ(6u * 300u, delays_of_2us() - before);
    EXPECT_EQ(1u, sigios()) << "the tick completes and signals";
    EXPECT_EQ(1u, sim_timers_pending()) << "and re-arms";
    // 1,800 waits of 2 us and the status reads around them (150 ns each)
    EXPECT_LT(sim_now_ns() - t0, 330000000u + 3700000u + 6u * 301u * 150u);

    // Open and release run their transaction on the same budget.
    close(f);
    EXPECT_EQ(7u * 300u, delays_of_2us() - before);
    f = open_device();
    EXPECT_EQ(8u * 300u, delays_of_2us() - before);
}

TEST_F(AccelmonTest, SensorThatDoesNotAnswerGivesWhatSprdatHolds) {
    load();
    sim_file* f = start_sampling();
    accel3x_set_answering(false);
    accel3x_set_xyz(100, 200, 300);
    s3c2410_adc_set_input(0, 0x200);
    sim_advance_jiffies(kPeriod);
    Record r = read_record(f);
    EXPECT_EQ((Record{-1, -1, -1, 0}), r) << "MISO idles high: 0xFF bytes";
    EXPECT_EQ(1u, sigios());
}

TEST_F(AccelmonTest, TickDueDuringReleaseNeverReadsAPoweredDownSensor) {
    load();
    sim_file* f = start_sampling();
    // Slow bytes (150 us) so that release's transaction spans the tick's due time.
    s3c2410_spi_set_byte_ns(0, 150000);
    sim_advance_jiffies(kPeriod - 1);
    sim_advance_ns(10000000 - 100000); // the tick is due 100 us from now
    size_t before = accel3x_transactions();

    close(f);

    // Release stops the tick before its power-down transaction, which would
    // otherwise span the due time and let the tick run at spin_unlock_bh.
    EXPECT_EQ((std::vector<std::vector<uint8_t>>{{0x20, 0x00}}), transactions_since(before));
    EXPECT_EQ(0u, sigios());
    EXPECT_EQ(0u, sim_timers_pending());
}

} // namespace
} // namespace accelmon_test
