// The board has one CPU and no kernel preemption: long waits must let the
// scheduler run, and the long test commands must end when the caller is
// killed. The harness counts scheduling points and measures the longest
// busy-wait time between two of them.
#include "imgcodec_fixture.h"

#include <cerrno>
#include <cstdio>

namespace imgcodec_test {
namespace {

// A register access costs 150 ns of simulated time.
constexpr uint64_t kAccess = 150;
// The longest busy wait the driver keeps: a reset pulse's 15 ms high and 15 ms
// low, and the two port writes.
constexpr uint64_t kLongestBusy = 30 * kMs + 2 * kAccess;

void kill_caller(void*) {
    sim_set_fatal_signal_pending(true);
}

class SchedTest : public ImgcodecTest {
protected:
    void TearDown() override {
        sim_set_fatal_signal_pending(false);
        ImgcodecTest::TearDown();
    }

    // A fresh board (one loop pass per self test) with the rear camera open and the
    // bus trace off: the self tests make millions of accesses.
    sim_file* reload_with_rear_open() {
        TearDown();
        SetUp();
        load(1);
        sim_file* f = open_minor(0);
        sim_bus_trace(false);
        return f;
    }
};

TEST_F(SchedTest, OpenSleepsThroughItsLongWaits) {
    load(1);
    sim_longest_busy_clear();
    open_minor(0);
    EXPECT_LE(sim_longest_busy_ns(), kLongestBusy); // the 300 ms boot wait sleeps
}

// Every status poll of a long busy wait is a scheduling point.
TEST_F(SchedTest, StatusWaitYieldsAtEveryPoll) {
    load(1);
    sim_file* f = open_minor(0);
    rear->chip.hang(100000);
    const uint64_t points = sim_sched_points();
    sim_longest_busy_clear();
    EXPECT_EQ(ioctl_with(f, kSetQp, {2}), -ENOTTY);
    EXPECT_GE(sim_sched_points() - points, 100000u - 1);
    EXPECT_LE(sim_longest_busy_ns(), 2000u + kAccess);
}

// The sweep sleeps its 60 ms settling waits and stops when its caller is
// killed, here after about a second of its eight.
TEST_F(SchedTest, SweepSleepsAndEndsOnAFatalSignal) {
    load(1);
    sim_file* f = open_minor(0);
    const unsigned captures = rear->chip.captures();
    sim_longest_busy_clear();
    sim_schedule(sim_now_ns() + 1000 * kMs, kill_caller, nullptr);
    EXPECT_EQ(sim_ioctl(f, kCaptureSweep, 0), -EINTR);
    EXPECT_LE(sim_longest_busy_ns(), 3 * kMs);
    const unsigned taken = rear->chip.captures() - captures;
    EXPECT_GE(taken, 10u);
    EXPECT_LE(taken, 20u);
}

// Both self tests check for a fatal signal before each cycle (the command
// test also before each of its 256 passes) and answer -EINTR.
TEST_F(SchedTest, SelfTestsEndOnAFatalSignal) {
    for (uint16_t sub : {4, 5}) {
        SCOPED_TRACE(sub);
        sim_file* f = reload_with_rear_open();
        rear->chip.set_busy_reads(1); // each command takes a poll, so time moves
        sim_schedule(sim_now_ns() + kMs / 10, kill_caller, nullptr);
        const size_t mark = log_mark();
        EXPECT_EQ(test_command(f, sub), -EINTR);
        const auto log = log_from(mark);
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back().find("time out"), std::string::npos) << log.back();
        sim_set_fatal_signal_pending(false);
        EXPECT_EQ(test_command(f, 6), -ENOTTY); // the camera still answers
    }
}

// With a chip that is always ready no poll fails, so the waits themselves
// must be scheduling points: every path stays under 10 ms of simulated time
// (register accesses cost 150 ns each) without one.
constexpr uint64_t kMaxStretch = 10 * kMs;

void report_stretch(const char* path) {
    std::printf("longest stretch without a scheduling point, %s: %llu ns\n", path,
                static_cast<unsigned long long>(sim_longest_busy_ns()));
    ::testing::Test::RecordProperty(path, std::to_string(sim_longest_busy_ns()));
}

TEST_F(SchedTest, SensorBringUpYieldsOnAnAlwaysReadyChip) {
    load(2); // no reset pulses: the firmware download and the sensor set-up
    sim_longest_busy_clear();
    open_minor(0);
    report_stretch("open");
    EXPECT_LT(sim_longest_busy_ns(), kMaxStretch);
}

TEST_F(SchedTest, LargestFrameReadYieldsOnAnAlwaysReadyChip) {
    load(1);
    sim_file* f = open_minor(0);
    rear->chip.set_frame_length(kFrameMax);
    sim_bus_trace(false);
    sim_longest_busy_clear();
    EXPECT_EQ(read_frame(f, kFrameMax), static_cast<long>(kFrameMax));
    report_stretch("read");
    EXPECT_LT(sim_longest_busy_ns(), kMaxStretch);
}

// The self tests run for minutes: stopped by a fatal signal after 50 ms.
TEST_F(SchedTest, SelfTestsYieldOnAnAlwaysReadyChip) {
    for (uint16_t sub : {4, 5}) {
        SCOPED_TRACE(sub);
        sim_file* f = reload_with_rear_open();
        sim_longest_busy_clear();
        sim_schedule(sim_now_ns() + 50 * kMs, kill_caller, nullptr);
        EXPECT_EQ(test_command(f, sub), -EINTR);
        report_stretch(sub == 4 ? "DMA self test" : "command self test");
        EXPECT_LT(sim_longest_busy_ns(), kMaxStretch);
        sim_set_fatal_signal_pending(false);
    }
}

// A chip that stays busy: the sensor set-up's commands each wait out their
// bound (36 s) unless the caller is killed.
TEST_F(SchedTest, BringUpOfAHungChipEndsOnAFatalSignal) {
    load(2);
    rear->chip.hang(sim::W99685Model::kForever, 3);
    const uint64_t start = sim_now_ns();
    sim_schedule(start + 2000 * kMs, kill_caller, nullptr);
    sim_bus_trace(false);
    open_minor(0);
    EXPECT_LT(sim_now_ns() - start, 3000 * kMs);
}

} // namespace
} // namespace imgcodec_test
