// The harness itself: fresh globals per load, the simulated CPU's rules
// (locks, sleeping, timers), wait queues, user memory and the bus.
#include <gtest/gtest.h>

#include <cstring>

#include "s3c2410.h"
#include "sim.h"

namespace {

constexpr unsigned int kMajor = 100;

// SetUp leaves the probe loaded and open on minor 0, so each test starts from a reset simulator
// with one log line already written. Death tests run their command in a child process, so the
// parent's fixture stays intact for TearDown.
class HarnessTest : public ::testing::Test {
protected:
    void SetUp() override {
        sim_reset();
        s3c2410_attach();
        module_ = sim_module_open(PROBE_MODULE);
        ASSERT_EQ(0, sim_module_init(module_));
        int err = 0;
        file_ = sim_open(kMajor, 0, SIM_O_RDWR, &err);
        ASSERT_NE(nullptr, file_);
    }
    void TearDown() override {
        // Command 16 deletes the timer, but only when an earlier command set it up. It has to run
        // while the module is loaded, since the timer's callback lives there.
        sim_ioctl(file_, 16, 0);
        sim_close(file_);
        sim_module_exit(module_);
        // Checked after the module's exit has run but before it is closed, so whatever the module
        // still holds here was not released by its own exit code.
        EXPECT_STREQ("", sim_leftovers());
        sim_module_close(module_);
    }
    // Calls the driver's own handler directly. sim_ioctl goes through the kernel's layer first,
    // which answers some command numbers itself.
    long run(unsigned int cmd, unsigned long arg = 0) { return sim_fop_ioctl(file_, cmd, arg); }

    sim_module* module_ = nullptr;
    sim_file* file_ = nullptr;
};

using HarnessDeathTest = HarnessTest;

// The probe increments a static counter on each init, so the second log line would read "load 2"
// if its globals outlived the close. The file is reopened at the end because TearDown uses it.
TEST_F(HarnessTest, EachOpenGivesFreshModuleGlobals) {
    EXPECT_STREQ("probe: load 1\n", sim_log_text(0));
    sim_close(file_);
    sim_module_exit(module_);
    sim_module_close(module_);
    module_ = sim_module_open(PROBE_MODULE);
    ASSERT_EQ(0, sim_module_init(module_));
    EXPECT_STREQ("probe: load 1\n", sim_log_text(1));
    int err = 0;
    file_ = sim_open(kMajor, 0, SIM_O_RDWR, &err);
}

// The timer is due one jiffy (10 ms) ahead and the lock is held for a 20 ms busy wait, so the
// callback comes due inside the section and wants the same lock.
TEST_F(HarnessDeathTest, PlainSpinLockInterruptedByItsTimerIsADeadlock) {
    EXPECT_DEATH(run(1), "deadlock");
}

TEST_F(HarnessTest, SpinLockBhHoldsTheTimerOffUntilTheUnlock) {
    // The command returns ten times the runs seen inside the section plus the runs after it: 0 *
    // 10 + 1 = 1. A timer that ran too early would give 11.
    EXPECT_EQ(1, run(2)) << "not during the section (0), once after it (1)";
}

TEST_F(HarnessTest, WaitEventSleepsUntilTheTimerWakesTheQueue) {
    unsigned long j = sim_jiffies();
    EXPECT_EQ(0, run(3));
    EXPECT_EQ(j + 5, sim_jiffies());
}

TEST_F(HarnessDeathTest, WaitEventWithNothingPendingFailsInsteadOfHanging) {
    EXPECT_DEATH(run(4), "sleep for ever");
}

// The callback sets the flag after five jiffies but wakes nobody, and a sleeper looks at its
// condition again only when woken.
TEST_F(HarnessDeathTest, ConditionWithoutWakeUpSleepsOn) {
    EXPECT_DEATH(run(5), "sleep for ever");
}

TEST_F(HarnessTest, WaitEventTimesOut) {
    unsigned long j = sim_jiffies();
    // Zero means the time ran out with the condition still false; a condition that came true would
    // give at least 1.
    EXPECT_EQ(0, run(6));
    EXPECT_EQ(j + 7, sim_jiffies());
}

TEST_F(HarnessTest, PendingSignalInterruptsTheWait) {
    sim_set_signal_pending(true);
    // Command 4 is the one that dies in the test above when nothing is pending; here the signal
    // gives the wait a way out.
    EXPECT_EQ(-512 /* -ERESTARTSYS */, run(4));
    sim_set_signal_pending(false);
}

TEST_F(HarnessDeathTest, AddingAPendingTimerIsABug) {
    EXPECT_DEATH(run(7), "already pending");
}

TEST_F(HarnessDeathTest, FreeingAnInterruptNotObtainedFails) {
    EXPECT_DEATH(run(8), "not obtained");
}

TEST_F(HarnessDeathTest, SleepingUnderASpinlockFails) {
    EXPECT_DEATH(run(9), "may sleep");
}

TEST_F(HarnessDeathTest, ReturningWithALockHeldFails) {
    EXPECT_DEATH(run(10), "returned to the caller");
}

TEST_F(HarnessDeathTest, UserCopyInAtomicContextFails) {
    // The buffer is valid, so the spinlock held around the copy is the only thing left to object
    // to.
    void* buf = sim_user_alloc(1);
    EXPECT_DEATH(run(11, reinterpret_cast<unsigned long>(buf)), "may sleep");
}

TEST_F(HarnessDeathTest, AccessWhereNothingIsMappedFails) {
    EXPECT_DEATH(run(12), "nothing maps");
}

TEST_F(HarnessTest, LeftoversNameWhatWasNotFreed) {
    EXPECT_EQ(0, run(13));
    EXPECT_NE(nullptr, strstr(sim_leftovers(), "kmalloc of 24 bytes"));
    // Frees the block again, because TearDown expects an empty list of leftovers.
    EXPECT_EQ(0, run(17));
}

TEST_F(HarnessTest, MsleepOfOneMillisecondSleepsTwoJiffies) {
    unsigned long j = sim_jiffies();
    EXPECT_EQ(0, run(14));
    EXPECT_EQ(j + 2, sim_jiffies());
}

TEST_F(HarnessDeathTest, UnpreparedWaitQueueFails) {
    EXPECT_DEATH(run(15), "init_waitqueue_head");
}

// FIGETBSZ has the number 2, the same as one of the probe's commands, so the two entry points give
// different answers: the block size through the kernel, the timer count 1 from the driver.
TEST_F(HarnessTest, KernelAnswersFigetbszBeforeTheDriver) {
    int* arg = static_cast<int*>(sim_user_alloc(sizeof(int)));
    EXPECT_EQ(0, sim_ioctl(file_, 2, reinterpret_cast<unsigned long>(arg)));
    EXPECT_EQ(4096, *arg);
    EXPECT_EQ(1, sim_fop_ioctl(file_, 2, 0)) << "the driver's own command 2 runs";
}

// Busy waits add up until a scheduling point: the longest stretch is 2 + 3 ms.
TEST_F(HarnessTest, SchedulingPointsEndBusyStretches) {
    const uint64_t points = sim_sched_points();
    sim_longest_busy_clear();
    EXPECT_EQ(0, run(19));
    EXPECT_EQ(points + 1, sim_sched_points());
    EXPECT_EQ(5000000u, sim_longest_busy_ns());
}

TEST_F(HarnessDeathTest, CondReschedUnderASpinlockFails) {
    EXPECT_DEATH(run(20), "cond_resched may sleep");
}

// A fatal signal that arrives while the caller sleeps ends its loop.
void kill_caller(void*) {
    sim_set_fatal_signal_pending(true);
}

TEST_F(HarnessTest, FatalSignalArrivesDuringTheSleeps) {
    // Each msleep(1) takes two jiffies, 20 ms, so a signal at 50 ms is noticed at the next check,
    // about 60 ms. The bounds below are absolute and rely on a clock that is still near zero when
    // the test starts.
    sim_schedule(sim_now_ns() + 50000000, kill_caller, nullptr);
    EXPECT_EQ(-4 /* -EINTR */, run(21));
    EXPECT_GE(sim_now_ns(), 50000000u);
    EXPECT_LT(sim_now_ns(), 80000000u);
    sim_set_fatal_signal_pending(false);
}

TEST_F(HarnessTest, LogRecordsWhetherInterruptsWereOff) {
    const size_t mark = sim_log_count();
    EXPECT_EQ(0, run(22));
    ASSERT_EQ(mark + 2, sim_log_count());
    EXPECT_TRUE(sim_log_irqs_off(mark));
    EXPECT_FALSE(sim_log_irqs_off(mark + 1));
}

TEST_F(HarnessTest, FileWithoutLlseekRefusesSeek) {
    EXPECT_EQ(-29 /* -ESPIPE */, sim_llseek(file_, 0, 0));
}

TEST_F(HarnessTest, UserCopiesStopAtTheFirstUnmappedByte) {
    // The probe has no read; use the volume-free path: copy through FIGETBSZ.
    EXPECT_EQ(-14 /* -EFAULT */,
              sim_ioctl(file_, 2, reinterpret_cast<unsigned long>(sim_user_unmapped())));
    size_t n = sim_user_copies();
    // Keeps n - 1 from wrapping round when no copy was recorded. The last copy is the int of the
    // call above, and all 4 of its bytes stay uncopied because its very first address is unmapped.
    ASSERT_GE(n, 1u);
    EXPECT_EQ(4u, sim_user_copy_at(n - 1)->not_copied);
}

TEST_F(HarnessTest, BusTraceMergesRepeatedReads) {
    sim_bus_trace_clear();
    EXPECT_EQ(1, run(18)); // GPF pins are pulled up
    // A thousand reads of one register with the same result become a single entry whose count is
    // 1000.
    ASSERT_EQ(1u, sim_bus_trace_count());
    const sim_bus_access* a = sim_bus_trace_at(0);
    EXPECT_EQ('r', a->op);
    EXPECT_EQ(0x56000054ul, a->phys); // GPFDAT
    EXPECT_EQ(1000u, a->count);
    EXPECT_STREQ("s3c2410-gpio", a->device);
}

} // namespace
