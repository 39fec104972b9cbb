// A fresh accelmon module per test on the simulated board: the S3C2410
// model with the accelerometer on SPI0 (chip select GPG2), the volume
// control on ADC input 0 and the buttons on EINT3 and EINT16. The device is
// driven through its file operations as the recorder application drives it.
// TearDown closes what is open, unloads the module and checks that nothing
// was left behind.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "accel3x.h"
#include "s3c2410.h"
#include "sim.h"

namespace accelmon_test {

constexpr unsigned int kMajor = 211;
// The kernel's negative error numbers the driver returns.
constexpr long kEnoent = -2;
constexpr long kEio = -5;
constexpr long kEnomem = -12;
constexpr long kEfault = -14;
constexpr long kEbusy = -16;
constexpr long kEnodev = -19;
constexpr long kEnotty = -25;
constexpr unsigned long kSpiPhys = 0x59000000;
constexpr unsigned long kAdcPhys = 0x58000000;
constexpr unsigned long kClkcon = 0x4C00000C;
constexpr uint32_t kClkconAdc = 1u << 15;
constexpr uint32_t kClkconSpi = 1u << 18;
constexpr unsigned int kIrqEint3 = 19;  // IRQ_EINT3 on 6.1
constexpr unsigned int kIrqEint16 = 64; // IRQ_EINT16 on 6.1 (60 is EINT12 there)
constexpr int kSigio = 29;
constexpr int kPollIn = 1;
constexpr unsigned long kPeriod = 33; // jiffies at HZ 100: 66 ticks of 5 ms

constexpr unsigned int kStart = 0x4B00;
constexpr unsigned int kStop = 0x4B01;
constexpr unsigned int kGetVolume = 0x80044B02;

const unsigned int kChipSelect = S3C2410_GPIO('G', 2);

using Record = std::array<int16_t, 4>;

// The six transactions of a tick: X high, X low, Y high, Y low, Z high, Z low.
std::vector<std::vector<uint8_t>> tick_transactions();

class AccelmonTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the module; init must succeed.
    void load();
    // Loads the module and returns init's result (for the failure cases).
    int try_load();
    void unload();

    sim_file* open_device();
    int open_error();
    void close(sim_file* f);

    // read(2) of count bytes into a fresh user buffer of buffer_size bytes
    // (0xAA before); returns the call's result and the buffer after.
    long read_into(sim_file* f, size_t count, size_t buffer_size, std::vector<uint8_t>* out);
    Record read_record(sim_file* f);
    long ioctl(sim_file* f, unsigned int cmd, unsigned long arg = 0);
    // The volume ioctl into a fresh user int; -1000 when nothing was copied.
    int volume(sim_file* f, long* ret = nullptr);

    // An open device with SIGIO registered and sampling started.
    sim_file* start_sampling();

    std::vector<std::vector<uint8_t>> transactions_since(size_t first) const;
    size_t sigios() const { return sim_signals_of(kSigio); }
    uint64_t delays_of_2us() const { return sim_delay_calls(2000); }

    sim_module* module_ = nullptr;
    bool loaded_ = false;
    std::vector<sim_file*> files_;
};

} // namespace accelmon_test
