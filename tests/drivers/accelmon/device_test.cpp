// The character device: open and release, read and write, the
// ioctl commands, asynchronous notification.
#include "accelmon_fixture.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace accelmon_test {
namespace {

// Checks the whole effect of open on the bus: the controller set-up, one power-up write, and no
// timer.
TEST_F(AccelmonTest, OpenPowersTheSensorAndDoesNotStartSampling) {
    load();
    sim_bus_trace_clear();
    open_device();

    EXPECT_EQ(1u, s3c2410_reg(kSpiPhys + 0x0C));    // SPPRE = baudrate
    EXPECT_EQ(0x1Eu, s3c2410_reg(kSpiPhys + 0x00)); // SPCON: polling master, format B
    EXPECT_EQ(0x02u, s3c2410_reg(kSpiPhys + 0x08)); // SPPIN
    // Counting from index 0 takes in the load as well, so this also fails if init itself talks to
    // the sensor.
    EXPECT_EQ((std::vector<std::vector<uint8_t>>{{0x20, 0xC7}}), transactions_since(0));
    EXPECT_EQ(0xC7, accel3x_reg(ACCEL3X_CTRL));
    EXPECT_EQ(1, s3c2410_pin_level(kChipSelect)) << "chip select high when idle";
    EXPECT_EQ(0u, s3c2410_spi_unselected_bytes(0));

    EXPECT_EQ(0u, sim_timers_pending());
    // No owner is registered for SIGIO here, so a stray tick would show in the transaction count,
    // which must stay at open's single write.
    sim_advance_jiffies(10 * kPeriod);
    EXPECT_EQ(1u, accel3x_transactions());
    EXPECT_EQ(0u, sigios());
}

TEST_F(AccelmonTest, SecondOpenIsBusy) {
    load();
    sim_file* f = open_device();
    EXPECT_EQ(kEbusy, open_error());
    // The one transaction is the first open's power-up.
    EXPECT_EQ(1u, accel3x_transactions()) << "a refused open does not touch the sensor";
    close(f);
    EXPECT_NE(nullptr, open_device()) << "free again after release";
}

// The winner is closed after both threads have joined, so the loser must see the device busy
// whichever thread gets there first.
TEST_F(AccelmonTest, TwoThreadsOpeningAtOnceGetOneDevice) {
    load();
    for (int round = 0; round < 200; round++) {
        // Start barrier: both threads count themselves in and spin until the other has arrived, so
        // that the two opens overlap as closely as possible.
        std::atomic<int> ready{0};
        sim_file* got[2] = {nullptr, nullptr};
        int err[2] = {0, 0};
        // Each thread writes its own slot of got and err, and the slots are read after the joins,
        // so they need no lock.
        auto opener = [&](int i) {
            ready++;
            while (ready.load() < 2) {
            }
            got[i] = sim_open(kMajor, 0, SIM_O_RDWR, &err[i]);
        };
        std::thread a(opener, 0), b(opener, 1);
        a.join();
        b.join();
        ASSERT_EQ(1, (got[0] != nullptr) + (got[1] != nullptr)) << "round " << round;
        // Picks the loser's error: if got[0] is set, thread 0 won and err[1] must hold the
        // refusal.
        EXPECT_EQ(kEbusy, err[got[0] ? 1 : 0]);
        EXPECT_EQ(0, sim_close(got[0] ? got[0] : got[1]));
    }
    // 200 rounds of one winning open and one close make 400; a refused open that touched the
    // sensor would raise the count.
    EXPECT_EQ(400u, accel3x_transactions()) << "one power-up and one power-down per round";
}

TEST_F(AccelmonTest, ReleasePowersDownStopsSamplingAndLeavesTheQueue) {
    load();
    sim_file* f = start_sampling();
    sim_advance_jiffies(kPeriod);
    ASSERT_EQ(1u, sigios());
    ASSERT_EQ(1u, sim_fasync_entries());
    // Already 7 here: open's power-up and the six transactions of the tick.
    size_t before = accel3x_transactions();

    close(f);
    EXPECT_EQ((std::vector<std::vector<uint8_t>>{{0x20, 0x00}}), transactions_since(before));
    EXPECT_EQ(0x00, accel3x_reg(ACCEL3X_CTRL));
    EXPECT_EQ(0u, sim_timers_pending());
    EXPECT_EQ(0u, sim_fasync_entries());

    // With the timer gone, ten more periods add nothing: the count stays at the power-down write
    // and the single earlier signal.
    sim_advance_jiffies(10 * kPeriod);
    EXPECT_EQ(before + 1, accel3x_transactions());
    EXPECT_EQ(1u, sigios());
}

// Sampling state must not survive a release; a new open needs its own start command.
TEST_F(AccelmonTest, NewOpenDoesNotRestartSampling) {
    load();
    sim_file* f = start_sampling();
    sim_advance_jiffies(kPeriod);
    close(f);

    f = open_device();
    // Release took the file off the queue, so it registers again; otherwise the signal count would
    // stay at 1 even if sampling had resumed.
    ASSERT_EQ(0, sim_set_fasync(f, true));
    // Taken after the open, so that its power-up write is not counted as a tick.
    size_t before = accel3x_transactions();
    sim_advance_jiffies(10 * kPeriod);
    EXPECT_EQ(before, accel3x_transactions());
    EXPECT_EQ(1u, sigios());
    EXPECT_EQ(0u, sim_timers_pending());
}

TEST_F(AccelmonTest, ReadBeforeAnyStartGivesZerosAndReturnsZero) {
    load();
    sim_file* f = open_device();
    std::vector<uint8_t> bytes;
    EXPECT_EQ(0, read_into(f, 8, 8, &bytes));
    EXPECT_EQ(std::vector<uint8_t>(8, 0), bytes) << "returns 0 and yet fills 8 bytes";
}

TEST_F(AccelmonTest, ReadGivesTheRecordLittleEndian) {
    load();
    // As 16-bit values these are 0x0180, 0xFF80 and 0x1234, so the buffer starts 80 01 80 FF 34
    // 12. The volume follows as 00 00, because the first tick reports level 0.
    accel3x_set_xyz(384, -128, 0x1234);
    sim_file* f = start_sampling();
    sim_advance_jiffies(kPeriod);
    std::vector<uint8_t> bytes;
    EXPECT_EQ(0, read_into(f, 8, 8, &bytes));
    EXPECT_EQ((std::vector<uint8_t>{0x80, 0x01, 0x80, 0xFF, 0x34, 0x12, 0x00, 0x00}), bytes);
}

// Reads with buffers of every kind. `copied` is how many bytes of the
// record land in the buffer; the rest of it keeps its 0xAA.
struct ReadCase {
    const char* name;
    size_t count;
    // Size of the user allocation. When it is smaller than count, the copy faults at its end.
    size_t buffer_size;
    size_t copied;
    long result;
};

// In the last case the call fails and yet the first three bytes have landed, so an error result
// does not mean an untouched buffer.
const ReadCase kReadCases[] = {
    {"count 8", 8, 8, 8, 0},
    {"count below 8 copies count bytes", 5, 5, 5, 0},
    {"count 1", 1, 1, 1, 0},
    {"count 0 copies nothing", 0, 1, 0, 0},
    {"count above 8 copies 8", 64, 64, 8, 0},
    {"buffer shorter than count: copies up to the fault", 8, 3, 3, kEfault},
};

TEST_F(AccelmonTest, ReadCopiesAtMostEightBytesAndNeverPastTheBuffer) {
    load();
    // Six different axis bytes, so a shifted or swapped byte cannot match by chance.
    accel3x_set_xyz(0x0102, 0x0304, 0x0506);
    sim_file* f = start_sampling();
    sim_advance_jiffies(kPeriod);
    const std::vector<uint8_t> record = {0x02, 0x01, 0x04, 0x03, 0x06, 0x05, 0x00, 0x00};

    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.name);
        // Marks where this case's copies begin in the log that the second loop walks. No tick runs
        // between the cases and a read does not use up the record, so all of them expect the same
        // bytes.
        size_t copies = sim_user_copies();
        std::vector<uint8_t> bytes;
        EXPECT_EQ(c.result, read_into(f, c.count, c.buffer_size, &bytes));
        for (size_t i = 0; i < c.buffer_size; i++) {
            EXPECT_EQ(i < c.copied ? record[i] : 0xAA, bytes[i]) << "byte " << i;
        }
        for (size_t i = copies; i < sim_user_copies(); i++) {
            const sim_user_copy* u = sim_user_copy_at(i);
            // len is the length asked for, not what arrived: the three-byte buffer still shows a
            // request of 8.
            EXPECT_EQ(std::min<size_t>(c.count, 8), u->len) << "the copy asks for no more";
        }
    }
}

// A faulting copy gives -EFAULT; a range outside user space gets nothing and 0.
TEST_F(AccelmonTest, ReadWithAnInvalidBuffer) {
    load();
    sim_file* f = open_device();
    size_t copies = sim_user_copies();
    EXPECT_EQ(kEfault, sim_read(f, sim_user_unmapped(), 8));
    ASSERT_EQ(copies + 1, sim_user_copies());
    // The copy was tried and none of the 8 bytes arrived.
    EXPECT_EQ(8u, sim_user_copy_at(copies)->not_copied);

    // Outside user space: access_ok refuses, no copy is tried.
    EXPECT_EQ(0, sim_read(f, sim_user_kernel_address(), 8));
    EXPECT_EQ(copies + 1, sim_user_copies());
}

TEST_F(AccelmonTest, WriteReturnsZeroAndDoesNothing) {
    load();
    sim_file* f = open_device();
    auto* buf = static_cast<uint8_t*>(sim_user_alloc(16));
    size_t copies = sim_user_copies();
    size_t before = accel3x_transactions();
    EXPECT_EQ(0, sim_write(f, buf, 16));
    // An unmapped buffer also gives 0 instead of -EFAULT, because write never looks at the data.
    EXPECT_EQ(0, sim_write(f, sim_user_unmapped(), 16));
    EXPECT_EQ(copies, sim_user_copies());
    EXPECT_EQ(before, accel3x_transactions());
    sim_user_free(buf);
}

// Every ioctl command through the driver's file operation: commands match
// whole, so a 'K' command with the number of a known one but another size or
// direction does nothing.
struct IoctlCase {
    unsigned int cmd;
    long expected;
    bool starts;       // sampling is on afterwards
    bool reads_volume; // the ADC converts and an int is copied
};

// Type 'K' (0x4B) with numbers 0 to 5 returns 0 even where nothing is done; higher numbers and
// other types give -ENOTTY. A command matches on all its bits: 0x80044B02 is the read direction,
// size 4, type 0x4B and number 2.
const IoctlCase kIoctlCases[] = {
    {0x4B00, 0, true, false},                                   // ACCELMON_IOC_START
    {0x4B01, 0, false, false},                                  // ACCELMON_IOC_STOP
    {0x80044B02, 0, false, true},                               // ACCELMON_IOC_GET_VOLUME
    {0x4B03, 0, false, false},                                  // 'K' 3: nothing
    {0x4B04, 0, false, false},       {0x4B05, 0, false, false}, // the last number accepted
    {0x4B02, 0, false, false},     // number 2 without its read direction and size
    {0x80044B00, 0, false, false}, // number 0 with a size: not START
    {0x40044B01, 0, false, false}, // number 1 written: not STOP
    {0xC0044B02, 0, false, false}, // number 2 read-write: not GET_VOLUME
    {0x4B06, kEnotty, false, false}, {0x4BFF, kEnotty, false, false},
    {0x4C00, kEnotty, false, false}, // type 'L'
    {0x4A00, kEnotty, false, false}, // type 'J'
    {0x0000, kEnotty, false, false}, {0x80045400, kEnotty, false, false},
};

TEST_F(AccelmonTest, IoctlCommandsMatchWhole) {
    load();
    for (const IoctlCase& c : kIoctlCases) {
        SCOPED_TRACE(testing::Message() << std::hex << "cmd 0x" << c.cmd);
        // Opened and closed per case: release stops the timer a START case leaves running, so the
        // next case begins with none pending.
        sim_file* f = open_device();
        auto* arg = static_cast<int*>(sim_user_alloc(sizeof(int)));
        *arg = -1000;
        uint64_t conversions = s3c2410_adc_conversions();
        size_t copies = sim_user_copies();

        EXPECT_EQ(c.expected, sim_fop_ioctl(f, c.cmd, reinterpret_cast<unsigned long>(arg)));
        EXPECT_EQ(c.starts ? 1u : 0u, sim_timers_pending());
        // GET_VOLUME converts twice: the first read starts the conversion whose result the second
        // one returns.
        EXPECT_EQ(c.reads_volume ? 2u : 0u, s3c2410_adc_conversions() - conversions);
        EXPECT_EQ(c.reads_volume ? 1u : 0u, sim_user_copies() - copies);
        // The levels run from 0 to 63, so -1000 left in place means that nothing was written.
        EXPECT_EQ(c.reads_volume, *arg != -1000);

        sim_user_free(arg);
        close(f);
    }
}

// The table test calls the file operation directly; this one takes the system call path for start,
// stop and an unknown number.
TEST_F(AccelmonTest, IoctlThroughTheSystemCallReachesTheDriver) {
    load();
    sim_file* f = open_device();
    EXPECT_EQ(0, ioctl(f, kStart));
    EXPECT_EQ(1u, sim_timers_pending());
    EXPECT_EQ(0, ioctl(f, kStop));
    EXPECT_EQ(0u, sim_timers_pending());
    EXPECT_EQ(kEnotty, ioctl(f, 0x4B06));
}

TEST_F(AccelmonTest, FasyncAddsAndRemovesTheOwner) {
    load();
    sim_file* f = open_device();
    // Sampling starts before anyone is registered, so the first tick runs with an empty queue and
    // must send nothing.
    EXPECT_EQ(0, ioctl(f, kStart));
    sim_advance_jiffies(kPeriod);
    EXPECT_EQ(0u, sigios()) << "nobody registered for SIGIO";

    ASSERT_EQ(0, sim_set_fasync(f, true));
    EXPECT_EQ(1u, sim_fasync_entries());
    sim_advance_jiffies(kPeriod);
    ASSERT_EQ(1u, sigios());
    // Index 0 is this tick's signal, as the earlier tick sent none. It must carry the descriptor
    // of the registered file.
    const sim_signal* s = sim_signal_at(0);
    EXPECT_EQ(kSigio, s->sig);
    EXPECT_EQ(kPollIn, s->band);
    EXPECT_EQ(sim_file_fd(f), s->fd);

    ASSERT_EQ(0, sim_set_fasync(f, false));
    EXPECT_EQ(0u, sim_fasync_entries());
    // Sampling is still on, so this tick runs too; the count stays at 1 because the queue is empty
    // again.
    sim_advance_jiffies(kPeriod);
    EXPECT_EQ(1u, sigios());
}

} // namespace
} // namespace accelmon_test
