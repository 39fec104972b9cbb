// A fresh imgcodec module per test on a simulated board: the S3C2410 model,
// the rear chip at 0x10000000 on EINT0 and the front chip at 0x18000000 on
// EINT1, each with its sensor. TearDown closes what is open, unloads the
// module and checks that nothing was left behind and that the driver kept
// to the chips' protocol.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "camera.h"
#include "sim.h"

struct clk;

namespace imgcodec_test {

constexpr unsigned int kMajor = 240;
constexpr unsigned long kRearPhys = 0x10000000;
constexpr unsigned long kFrontPhys = 0x18000000;
constexpr uint64_t kPolls = 18000000;
constexpr uint32_t kFrameMax = 409600;
constexpr uint64_t kMs = 1000000; // simulated nanoseconds

// ioctl commands and test sub-commands as the recorder application sends them.
enum Ioctl : unsigned int {
    kTest = 1,
    kIicWrite = 2,
    kIicRead = 3,
    kCaptureSweep = 4,
    kSetQp = 5,
    kNop = 6,
    kPllOn = 7,
    kPllOff = 8,
    kSpiClockOff = 9,
};

class ImgcodecTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the module with device_type; init must succeed.
    void load(int device_type = 1);
    // Opens a minor; with err, a refusal is expected and stored there.
    sim_file* open_minor(unsigned int minor);
    int open_error(unsigned int minor);
    void close(sim_file* f);

    // read(2) into a fresh user buffer of `count` bytes; the bytes land in *out.
    long read_frame(sim_file* f, size_t count, std::vector<uint8_t>* out = nullptr);
    // ioctl(2) with a user buffer holding `arg`; through_fops calls the
    // driver's ioctl directly (for command 2, which the kernel answers first).
    long ioctl_with(sim_file* f, unsigned int cmd, const std::vector<uint8_t>& arg,
                    bool through_fops = false);
    long test_command(sim_file* f, uint16_t sub);

    // A signal becomes pending for the reader at simulated time ns (while it
    // sleeps); TearDown clears it.
    void signal_at(uint64_t ns);

    size_t log_mark() const { return sim_log_count(); }
    std::vector<std::string> log_from(size_t mark) const;
    size_t log_count(const std::string& line, size_t mark = 0) const;

    Camera& camera(unsigned int minor) { return minor ? *front : *rear; }
    sim_module* module() { return module_; }

    std::unique_ptr<Camera> rear;
    std::unique_ptr<Camera> front;

private:
    sim_module* module_ = nullptr;
    bool loaded_ = false;
    std::vector<sim_file*> files_;
    ::clk* kernel_timers_ = nullptr;
};

// printf into a std::string, for expected log lines.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// The chip commands (cmd 0x57 unless given) with sub-command `sub`.
std::vector<sim::ChipCommand> commands_with(const sim::W99685Model& chip, uint8_t sub,
                                            uint8_t cmd = 0x57);

// Register writes of the trace, as (physical address, value), from index `from`.
struct RegWrite {
    unsigned long phys;
    uint32_t value;
    bool operator==(const RegWrite&) const = default;
};
std::vector<RegWrite> trace_writes(unsigned long lo, unsigned long hi, size_t from = 0);
// Register writes of the trace to any of the given addresses, in order.
std::vector<RegWrite> trace_writes_to(std::initializer_list<unsigned long> regs);

} // namespace imgcodec_test
