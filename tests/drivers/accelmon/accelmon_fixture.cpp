/*
 * Implements the fixture that runs the accelmon module against a simulated kernel, board and
 * accelerometer. SetUp() builds a fresh simulation and opens the module without initialising it; a
 * test then calls load() or try_load() before opening the device. Opened files are kept in files_
 * and the module's state in loaded_, so TearDown() can undo whatever a test left open.
 */
#include "accelmon_fixture.h"

#include <algorithm>
#include <cstring>

namespace accelmon_test {

// The expected transfers of one tick; their order matters when a test compares the whole list.
std::vector<std::vector<uint8_t>> tick_transactions() {
    return {{0xA9, 0xFF}, {0xA8, 0xFF}, {0xAB, 0xFF}, {0xAA, 0xFF}, {0xAD, 0xFF}, {0xAC, 0xFF}};
}

void AccelmonTest::SetUp() {
    sim_reset();
    s3c2410_attach();
    s3c2410_add_board_spi_clock(); // the recorder board's kernel
    accel3x_attach(0, kChipSelect);
    module_ = sim_module_open(ACCELMON_MODULE);
}

void AccelmonTest::TearDown() {
    // Files are closed before the module is unloaded, and leftovers are checked only after both,
    // so that whatever remains was not released by the driver.
    for (sim_file* f : files_) {
        sim_close(f);
    }
    files_.clear();
    if (loaded_) {
        unload();
    }
    EXPECT_STREQ("", sim_leftovers());
    sim_module_close(module_);
}

void AccelmonTest::load() {
    // A failed assertion returns from load() only, with loaded_ still false, so TearDown() does
    // not run the exit of a module that never started.
    ASSERT_EQ(0, sim_module_init(module_));
    loaded_ = true;
}

int AccelmonTest::try_load() {
    int ret = sim_module_init(module_);
    loaded_ = ret == 0;
    return ret;
}

void AccelmonTest::unload() {
    sim_module_exit(module_);
    loaded_ = false;
}

sim_file* AccelmonTest::open_device() {
    int err = 0;
    sim_file* f = sim_open(kMajor, 0, SIM_O_RDWR, &err);
    EXPECT_EQ(0, err);
    if (f) {
        files_.push_back(f);
    }
    return f;
}

int AccelmonTest::open_error() {
    int err = 0;
    sim_file* f = sim_open(kMajor, 0, SIM_O_RDWR, &err);
    if (f) {
        // Kept even if the test expected an error, so an open that unexpectedly succeeds is still
        // closed.
        files_.push_back(f);
    }
    return err;
}

void AccelmonTest::close(sim_file* f) {
    // Taken off the list first, or TearDown() would close the same file again.
    files_.erase(std::remove(files_.begin(), files_.end(), f), files_.end());
    EXPECT_EQ(0, sim_close(f));
}

long AccelmonTest::read_into(sim_file* f, size_t count, size_t buffer_size,
                             std::vector<uint8_t>* out) {
    auto* buf = static_cast<uint8_t*>(sim_user_alloc(buffer_size));
    // The fill pattern shows which bytes the read left alone. count and buffer_size are separate
    // so a test can request a different length than the buffer has.
    memset(buf, 0xAA, buffer_size);
    long ret = sim_read(f, buf, count);
    if (out) {
        out->assign(buf, buf + buffer_size);
    }
    sim_user_free(buf);
    return ret;
}

Record AccelmonTest::read_record(sim_file* f) {
    std::vector<uint8_t> bytes;
    // The driver's successful read returns 0, not the number of bytes.
    EXPECT_EQ(0, read_into(f, 8, 8, &bytes));
    Record r{};
    for (size_t i = 0; i < r.size(); i++) {
        // For example, the bytes FE FF combine to 0xFFFE, which as int16_t is -2.
        r[i] = static_cast<int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8); // little-endian
    }
    return r;
}

long AccelmonTest::ioctl(sim_file* f, unsigned int cmd, unsigned long arg) {
    return sim_ioctl(f, cmd, arg);
}

int AccelmonTest::volume(sim_file* f, long* ret) {
    // Preset to -1000 so that a call which stores nothing can be told from one that reports a
    // level.
    auto* level = static_cast<int*>(sim_user_alloc(sizeof(int)));
    *level = -1000;
    long r = sim_ioctl(f, kGetVolume, reinterpret_cast<unsigned long>(level));
    if (ret) {
        *ret = r;
    }
    int v = *level;
    sim_user_free(level);
    return v;
}

sim_file* AccelmonTest::start_sampling() {
    sim_file* f = open_device();
    EXPECT_EQ(0, sim_set_fasync(f, true));
    EXPECT_EQ(0, ioctl(f, kStart));
    return f;
}

std::vector<std::vector<uint8_t>> AccelmonTest::transactions_since(size_t first) const {
    std::vector<std::vector<uint8_t>> out;
    for (size_t i = first; i < accel3x_transactions(); i++) {
        const accel3x_transaction* t = accel3x_transaction_at(i);
        // The length is capped at the size of the stored array, since n may count more bytes than
        // were kept.
        out.emplace_back(t->bytes, t->bytes + std::min<size_t>(t->n, sizeof(t->bytes)));
    }
    return out;
}

} // namespace accelmon_test
