// The character device as the recorder application uses it: opens, one JPEG
// frame per read, and the cases where there is no frame to give.
#include "imgcodec_fixture.h"

#include <ostream>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <thread>

namespace imgcodec_test {
namespace {

std::vector<uint8_t> prefix(const std::vector<uint8_t>& v, size_t n) {
    return std::vector<uint8_t>(v.begin(), v.begin() + static_cast<long>(n));
}

TEST_F(ImgcodecTest, EachReadStartsACaptureAndReturnsTheFreshFrame) {
    load(1);
    sim_file* f = open_minor(0);
    for (unsigned seq = 1; seq <= 2; seq++) {
        SCOPED_TRACE(seq);
        const size_t mark = rear->chip.commands().size();
        const uint64_t start = sim_now_ns();
        std::vector<uint8_t> bytes;
        ASSERT_EQ(read_frame(f, kFrameMax, &bytes), 3000);
        EXPECT_EQ(prefix(bytes, 3000), sim::W99685Model::frame_bytes(3000, seq));
        EXPECT_GE(sim_now_ns() - start, 30 * kMs); // the chip's frame-ready delay
        EXPECT_EQ(sim_irq_handled(16), seq);
        const auto& cmds = rear->chip.commands();
        EXPECT_EQ(std::vector<sim::ChipCommand>(cmds.begin() + static_cast<long>(mark), cmds.end()),
                  (std::vector<sim::ChipCommand>{{0x57, 0x40, 1, 0, 2, 0},    // SetOpMode(0, 2, 1)
                                                 {0x57, 0x43, 1, 0, 0, 0},    // FastSnapShot(0)
                                                 {0x57, 0x02, 0, 0, 0, 0}})); // frame length
    }
}

// A chip busy for a while after each command: every command waits it out.
// The check is the chip model's: a command written while it is busy is a
// protocol error, and TearDown expects none.
TEST_F(ImgcodecTest, ChipBusyAfterEachCommandIsWaitedFor) {
    rear->chip.set_busy_reads(5);
    load(1);
    sim_file* f = open_minor(0);
    EXPECT_EQ(read_frame(f, kFrameMax), 3000);
    EXPECT_EQ(test_command(f, 1), -ENOTTY);
    EXPECT_GT(sim_delay_calls(2000), 0u);
    EXPECT_EQ(log_count("SendCMDType1: time out - before write\n"), 0u);
}

TEST_F(ImgcodecTest, Mt9m112dReadsWithoutSettingTheOperatingMode) {
    rear->fit(sim::make_mt9m112d());
    load(1);
    sim_file* f = open_minor(0);
    const size_t mark = rear->chip.commands().size();
    ASSERT_EQ(read_frame(f, kFrameMax), 3000);
    const auto& cmds = rear->chip.commands();
    EXPECT_EQ(std::vector<sim::ChipCommand>(cmds.begin() + static_cast<long>(mark), cmds.end()),
              (std::vector<sim::ChipCommand>{{0x57, 0x43, 1, 0, 0, 0}, {0x57, 0x02, 0, 0, 0, 0}}));
}

// The chip raises the line inside the write that starts the capture, before
// the reader sleeps; the harness fails a sleep that nothing can end.
TEST_F(ImgcodecTest, InterruptBeforeTheReaderSleepsIsNotLost) {
    rear->chip.set_frame_ready_delay_us(0);
    load(1);
    sim_file* f = open_minor(0);
    EXPECT_EQ(read_frame(f, kFrameMax), 3000);
    EXPECT_EQ(sim_irq_handled(16), 1u);
}

// A capture nobody reads (test sub-command 2), then a read before or after
// its interrupt: the read waits for its own capture's interrupt and gets
// its own frame, never the earlier one.
TEST_F(ImgcodecTest, InterruptOfAnEarlierCaptureDoesNotEndTheNextRead) {
    for (uint64_t gap_ms : {10u, 100u}) {
        SCOPED_TRACE(gap_ms);
        TearDown();
        SetUp();
        load(1);
        sim_file* f = open_minor(0);
        EXPECT_EQ(test_command(f, 2), -ENOTTY);
        sim_advance_ns(gap_ms * kMs);
        const uint64_t start = sim_now_ns();
        std::vector<uint8_t> bytes;
        ASSERT_EQ(read_frame(f, kFrameMax, &bytes), 3000);
        EXPECT_EQ(sim_irq_handled(16), 2u);
        EXPECT_GE(sim_now_ns() - start, 30 * kMs);
        EXPECT_EQ(rear->chip.early_fetches(), 0u);
        EXPECT_EQ(prefix(bytes, 3000), sim::W99685Model::frame_bytes(3000, 2));
    }
}

// The signal arrives while the reader sleeps, after the frame time: the
// frame is fetched anyway.
TEST_F(ImgcodecTest, ReadWhoseInterruptNeverComesEndsOnASignal) {
    rear->chip.set_frame_ready_delay_us(std::nullopt);
    load(1);
    sim_file* f = open_minor(0);
    signal_at(sim_now_ns() + 50 * kMs);
    std::vector<uint8_t> bytes;
    const uint64_t start = sim_now_ns();
    EXPECT_EQ(read_frame(f, kFrameMax, &bytes), 3000);
    EXPECT_GE(sim_now_ns() - start, 50 * kMs);
    EXPECT_EQ(prefix(bytes, 3000), sim::W99685Model::frame_bytes(3000, 1));
}

struct LengthCase {
    uint32_t length;     // what the chip reports
    size_t count;        // the reader's buffer
    long result;         // what read returns
    uint64_t data_reads; // bytes taken from the chip
};

void PrintTo(const LengthCase& c, std::ostream* os) {
    *os << "frame length " << c.length << ", count " << c.count;
}

class FrameLengthTest : public ImgcodecTest, public ::testing::WithParamInterface<LengthCase> {};

// Whole 512-byte blocks move; at most count bytes reach the reader.
TEST_P(FrameLengthTest, MovesWholeBlocksAndCopiesAtMostCount) {
    const LengthCase& c = GetParam();
    rear->chip.set_frame_length(c.length);
    load(1);
    sim_file* f = open_minor(0);
    const size_t mark = log_mark();
    std::vector<uint8_t> bytes;
    EXPECT_EQ(read_frame(f, c.count, &bytes), c.result);
    EXPECT_EQ(rear->chip.data_reads(), c.data_reads);
    if (c.result > 0) {
        EXPECT_EQ(
            prefix(bytes, static_cast<size_t>(c.result)),
            prefix(sim::W99685Model::frame_bytes(c.length, 1), static_cast<size_t>(c.result)));
    }
    EXPECT_EQ(log_count(format("SingleCapture: frame too large %u\n", c.length), mark),
              c.length > kFrameMax ? 1u : 0u);
}

const char* const kLengthCaseNames[] = {"Empty",   "OneByte",  "OneBlock",  "OneBlockAndOneByte",
                                        "Largest", "TooLarge", "ShortCount"};
INSTANTIATE_TEST_SUITE_P(
    Frames, FrameLengthTest,
    ::testing::Values(LengthCase{0, kFrameMax, 0, 0}, LengthCase{1, kFrameMax, 1, 512},
                      LengthCase{512, kFrameMax, 512, 512}, LengthCase{513, kFrameMax, 513, 1024},
                      LengthCase{kFrameMax, kFrameMax, kFrameMax, kFrameMax},
                      LengthCase{kFrameMax + 1, kFrameMax, -EIO, 0},
                      LengthCase{3000, 100, 100, 3072}),
    [](const auto& info) { return std::string(kLengthCaseNames[info.index]); });

TEST_F(ImgcodecTest, ReadIntoAnInvalidBufferFaults) {
    load(1);
    sim_file* f = open_minor(0);
    EXPECT_EQ(sim_read(f, sim_user_unmapped(), kFrameMax), -EFAULT);
    EXPECT_EQ(sim_read(f, sim_user_kernel_address(), kFrameMax), -EFAULT);
}

// With device_type 0 the recorder has no rear camera: its minor opens and
// answers nothing, without touching the hardware.
TEST_F(ImgcodecTest, RearMinorOfAFrontOnlyRecorderIsDisregarded) {
    load(0);
    const size_t mark = log_mark();
    sim_file* f = open_minor(0);
    sim_file* again = open_minor(0);
    EXPECT_EQ(log_from(mark), (std::vector<std::string>{"Disregard rear video open in QT7310\n",
                                                        "Disregard rear video open in QT7310\n"}));
    EXPECT_EQ(read_frame(f, kFrameMax), 0);
    for (unsigned int cmd = 1; cmd <= 9; cmd++) {
        EXPECT_EQ(ioctl_with(f, cmd, {1, 0, 0, 0}, true), 0) << cmd;
    }
    EXPECT_EQ(sim_poll(f), 0u);
    EXPECT_EQ(sim_bus_mappings(), 0u);
    EXPECT_FALSE(sim_irq_requested(16));
    close(again);
    close(f);
    EXPECT_TRUE(rear->chip.commands().empty());
    EXPECT_EQ(rear->chip.status_reads(), 0u);
}

TEST_F(ImgcodecTest, MinorTwoIsRefused) {
    load(1);
    EXPECT_EQ(open_error(2), -EPERM);
}

TEST_F(ImgcodecTest, SecondOpenOfACameraInUseIsBusy) {
    load(1);
    sim_file* f = open_minor(0);
    EXPECT_EQ(open_error(0), -EBUSY);
    EXPECT_EQ(rear->chip.downloads(), 1u);
    EXPECT_EQ(read_frame(f, kFrameMax), 3000);
    close(f);
    open_minor(0);
    EXPECT_EQ(rear->chip.downloads(), 2u);
}

struct OpenFailure {
    unsigned long failing_alloc; // 0: none
    bool unmappable;
    int error;
};

void PrintTo(const OpenFailure& c, std::ostream* os) {
    *os << "error " << c.error;
}

class OpenFailureTest : public ImgcodecTest, public ::testing::WithParamInterface<OpenFailure> {};

TEST_P(OpenFailureTest, EndsTheOpenBeforeAnyHardwareAccess) {
    const OpenFailure& c = GetParam();
    load(1);
    if (c.failing_alloc) {
        sim_alloc_fail_nth(c.failing_alloc);
    }
    sim_bus_fail_ioremap(kRearPhys, c.unmappable);
    const size_t trace_mark = sim_bus_trace_count();
    EXPECT_EQ(open_error(0), c.error);
    EXPECT_EQ(trace_writes(0, ~0ul, trace_mark), std::vector<RegWrite>{});
    EXPECT_EQ(rear->chip.status_reads(), 0u);
    EXPECT_EQ(sim_irqs_requested(), 0u);

    sim_alloc_fail_nth(0);
    sim_bus_fail_ioremap(kRearPhys, false);
    open_minor(0); // nothing of the failed open holds the minor
}

const char* const kOpenFailureNames[] = {"State", "FrameBuffer", "Window"};
INSTANTIATE_TEST_SUITE_P(Failures, OpenFailureTest,
                         ::testing::Values(OpenFailure{1, false, -ENOMEM},
                                           OpenFailure{2, false, -ENOMEM},
                                           OpenFailure{0, true, -EIO}),
                         [](const auto& info) {
                             return std::string(kOpenFailureNames[info.index]);
                         });

// Without its frame-ready interrupt a camera's reads could only end on a
// signal: the open fails, and releases what it had taken.
TEST_F(ImgcodecTest, RefusedInterruptFailsTheOpen) {
    load(1);
    sim_irq_fail(16, -EBUSY);
    EXPECT_EQ(open_error(0), -EBUSY);
    EXPECT_FALSE(sim_irq_requested(16));
    EXPECT_EQ(sim_bus_mappings(), 0u);
    sim_irq_fail(16, 0);
    sim_file* f = open_minor(0);
    EXPECT_EQ(read_frame(f, kFrameMax), 3000);
}

// A lost frame interrupt ends the read's wait after a few frame times; the
// frame is fetched as after a signal, and the next read waits for its own
// interrupt again.
TEST_F(ImgcodecTest, LostFrameInterruptDoesNotHangLaterReads) {
    load(1);
    sim_file* f = open_minor(0);
    rear->chip.set_frame_ready_delay_us(std::nullopt);
    size_t mark = log_mark();
    uint64_t start = sim_now_ns();
    EXPECT_EQ(read_frame(f, kFrameMax), 3000);
    EXPECT_GE(sim_now_ns() - start, 300 * kMs);
    EXPECT_LT(sim_now_ns() - start, 400 * kMs);
    EXPECT_EQ(log_count("w99685_read: no frame interrupt\n", mark), 1u);

    rear->chip.set_frame_ready_delay_us(30000);
    mark = log_mark();
    start = sim_now_ns();
    EXPECT_EQ(read_frame(f, kFrameMax), 3000);
    EXPECT_LT(sim_now_ns() - start, 100 * kMs);
    EXPECT_EQ(log_count("w99685_read: no frame interrupt\n", mark), 0u);
}

// A signal pending while the camera's lock is contended ends the call with
// the kernel's ERESTARTSYS (512), which restarts it once the signal is handled.
constexpr long kErestartsys = 512;
TEST_F(ImgcodecTest, InterruptedLockWaitRestartsTheCall) {
    load(1);
    sim_file* f = open_minor(0);
    const size_t commands = rear->chip.commands().size();
    sim_set_signal_pending(true);
    EXPECT_EQ(read_frame(f, kFrameMax), -kErestartsys);
    EXPECT_EQ(sim_ioctl(f, kNop, 0), -kErestartsys);
    sim_set_signal_pending(false);
    EXPECT_EQ(rear->chip.commands().size(), commands);
}

TEST_F(ImgcodecTest, WriteTakesAnyLengthAndChangesNothing) {
    load(1);
    sim_file* f = open_minor(0);
    const size_t commands = rear->chip.commands().size();
    for (size_t n : {0u, 1u, 4096u}) {
        auto* buf = sim_user_alloc(n ? n : 1);
        EXPECT_EQ(sim_write(f, buf, n), static_cast<long>(n));
    }
    EXPECT_EQ(rear->chip.commands().size(), commands);
    EXPECT_EQ(sim_poll(f), 0u);
}

std::function<void(const char*)>* g_sleep_hook;
void call_sleep_hook(const char* what) {
    (*g_sleep_hook)(what);
}

// The rear reader is stopped in its copy to user memory while the front
// camera's whole read runs: each camera keeps its own frame.
TEST_F(ImgcodecTest, TwoCamerasReadingAtOnceKeepTheirFrames) {
    load(1);
    sim_file* rear_f = open_minor(0);
    sim_file* front_f = open_minor(1);
    const std::thread::id rear_thread = std::this_thread::get_id();
    bool switched = false;
    long front_n = 0;
    std::vector<uint8_t> front_bytes;
    std::function<void(const char*)> hook = [&](const char* what) {
        if (switched || std::this_thread::get_id() != rear_thread ||
            std::strcmp(what, "copy_to_user") != 0) {
            return;
        }
        switched = true;
        std::thread([&] { front_n = read_frame(front_f, kFrameMax, &front_bytes); }).join();
    };
    g_sleep_hook = &hook;
    sim_set_sleep_hook(call_sleep_hook);
    std::vector<uint8_t> rear_bytes;
    const long rear_n = read_frame(rear_f, kFrameMax, &rear_bytes);
    sim_set_sleep_hook(nullptr);

    ASSERT_TRUE(switched);
    ASSERT_EQ(rear_n, 3000);
    ASSERT_EQ(front_n, 5000);
    EXPECT_EQ(prefix(rear_bytes, 3000), sim::W99685Model::frame_bytes(3000, 1));
    EXPECT_EQ(prefix(front_bytes, 5000), sim::W99685Model::frame_bytes(5000, 1));
}

} // namespace
} // namespace imgcodec_test

namespace imgcodec_test {
namespace {

// Two threads read one file at once: the second starts while the first
// sleeps for its frame and runs until it blocks (on the camera's lock) or
// ends; each gets a whole frame of its own capture, in order.
TEST_F(ImgcodecTest, TwoReadersOfOneFileGetTheirOwnFrames) {
    load(1);
    sim_file* f = open_minor(0);
    const std::thread::id first_thread = std::this_thread::get_id();
    std::thread second;
    std::atomic<bool> second_blocked{false}, second_done{false};
    long second_n = 0;
    std::vector<uint8_t> second_bytes;
    std::function<void(const char*)> hook = [&](const char* what) {
        const bool first = std::this_thread::get_id() == first_thread;
        if (!first && std::strcmp(what, "mutex") == 0) {
            second_blocked = true;
            return;
        }
        if (!first || second.joinable() || std::strcmp(what, "wait_event") != 0) {
            return;
        }
        second = std::thread([&] {
            second_n = read_frame(f, kFrameMax, &second_bytes);
            second_done = true;
        });
        while (!second_blocked && !second_done) {
            std::this_thread::yield();
        }
    };
    g_sleep_hook = &hook;
    sim_set_sleep_hook(call_sleep_hook);
    std::vector<uint8_t> first_bytes;
    const long first_n = read_frame(f, kFrameMax, &first_bytes);
    ASSERT_TRUE(second.joinable());
    second.join();
    sim_set_sleep_hook(nullptr);

    ASSERT_EQ(first_n, 3000);
    ASSERT_EQ(second_n, 3000);
    EXPECT_EQ(prefix(first_bytes, 3000), sim::W99685Model::frame_bytes(3000, 1));
    EXPECT_EQ(prefix(second_bytes, 3000), sim::W99685Model::frame_bytes(3000, 2));
    EXPECT_EQ(rear->chip.early_fetches(), 0u);
}

} // namespace
} // namespace imgcodec_test
