// Module load and the board's clock requests: the log and register values of
// the board set-up, and the clock requests, which leave what 6.1 owns (the
// PLL, the UARTs, PWM timers 3 and 4) to the kernel.
#include "imgcodec_fixture.h"

#include <ostream>

#include <cerrno>

#include "s3c2410.h"

namespace imgcodec_test {
namespace {

constexpr unsigned long kBwscon = 0x48000000, kBankcon2 = 0x4800000C;
constexpr unsigned long kSrcpnd = 0x4A000000, kIntmod = 0x4A000004, kIntmsk = 0x4A000008;
constexpr unsigned long kMpllcon = 0x4C000004, kUpllcon = 0x4C000008, kClkcon = 0x4C00000C;
constexpr unsigned long kClkslow = 0x4C000010, kClkdivn = 0x4C000014;
constexpr unsigned long kUart = 0x50000000, kTimer = 0x51000000;
constexpr unsigned long kGpacon = 0x56000000, kGpfcon = 0x56000050, kExtint0 = 0x56000088;
constexpr uint32_t kTimer3 = 1u << 13;
constexpr uint32_t kCameraLines = 0x3; // EINT0, EINT1

std::string reg_line(const char* fmt, unsigned long phys) {
    return format(fmt, s3c2410_reg(phys));
}

TEST_F(ImgcodecTest, LoadLogsTheBoardSetUpAndRoutesTheFrameReadyLines) {
    const uint32_t gpfcon_before = s3c2410_reg(kGpfcon);
    const std::vector<std::string> before = {
        format("s3c2410_reg_set: Bus width & control register %x\n", s3c2410_reg(kBwscon)),
        format("s3c2410_reg_set: BANKCON2 %x\n", s3c2410_reg(kBankcon2)),
        format("s3c2410_reg_set: GPIO Port A %x\n", s3c2410_reg(kGpacon)),
        format("s3c2410_reg_set: GPFCON %x\n", gpfcon_before),
        // GPF0 and GPF1 to their EINT function (2)
        format("s3c2410_reg_set: GPFCON %x\n", (gpfcon_before & ~0xFu) | 0xA),
        reg_line("s3c2410_reg_set: MPLLCON %x\n", kMpllcon),
        reg_line("s3c2410_reg_set: UPLLCON %x\n", kUpllcon),
        reg_line("s3c2410_reg_set: CLKCON %x\n", kClkcon),
        reg_line("s3c2410_reg_set: CLKSLOW %x\n", kClkslow),
        reg_line("s3c2410_reg_set: CLKDIVN %x\n", kClkdivn),
    };
    load(1);

    std::vector<std::string> expected = {
        "+++  w99685 driver version 1.126 - auto detect CMOS sensor +++\n", "device type 1\n"};
    expected.insert(expected.end(), before.begin(), before.end());
    expected.insert(expected.end(), {"s3c2410_reg_set: GPF con. register 25a \n",
                                     "s3c2410_reg_set: External interrupt trigger mode 33\n",
                                     reg_line("s3c2410_reg_set: SRCPND %x\n", kSrcpnd),
                                     reg_line("s3c2410_reg_set: INTMOD %x\n", kIntmod),
                                     "s3c2410_reg_set: INTMSK fffffffc\n"});
    EXPECT_EQ(log_from(0), expected);

    const char* name = nullptr;
    ASSERT_TRUE(sim_chrdev_registered(kMajor, &name));
    EXPECT_STREQ(name, "W99685BSG");
    // GPF0/1 EINT0/1, GPF2/3 outputs (chip resets), GPF4 EINT4, GPF5-7 inputs
    const unsigned expected_functions[8] = {2, 2, 1, 1, 2, 0, 0, 0};
    for (unsigned pin = 0; pin < 8; pin++) {
        EXPECT_EQ(s3c2410_pin_function(S3C2410_GPIO('F', pin)), expected_functions[pin]) << pin;
    }
    const std::vector<RegWrite> writes = {
        {kGpfcon, 0x25A}, {kExtint0, 0x33}, {kSrcpnd, 0x3}, {kIntmsk, 0xFFFFFFFC}};
    EXPECT_EQ(trace_writes_to({kExtint0, kSrcpnd, kIntmsk}),
              std::vector<RegWrite>(writes.begin() + 1, writes.end()));
    EXPECT_EQ(trace_writes_to({kGpfcon}).back(), writes[0]);
    EXPECT_STREQ(sim_module_string(module(), "sim_module_license"), "GPL");
}

class InterruptMaskTest : public ImgcodecTest,
                          public ::testing::WithParamInterface<std::pair<uint32_t, uint32_t>> {};

// Only the chips' frame-ready lines are unmasked; every other source (the
// kernel's tick on PWM timer 3 among them) keeps the bit it had.
TEST_P(InterruptMaskTest, OnlyTheCameraLinesAreUnmasked) {
    s3c2410_set_reg(kIntmsk, GetParam().first);
    load(1);
    EXPECT_EQ(s3c2410_reg(kIntmsk), GetParam().second);
}

const char* const kMaskCaseNames[] = {"AllMasked", "AllOpen", "TickOpen"};
INSTANTIATE_TEST_SUITE_P(Before, InterruptMaskTest,
                         ::testing::Values(std::pair{0xFFFFFFFFu, ~kCameraLines}, std::pair{0u, 0u},
                                           std::pair{~kTimer3, ~kTimer3 & ~kCameraLines}),
                         [](const auto& info) { return std::string(kMaskCaseNames[info.index]); });

// The device node is registered last, after the board set-up (which, as at
// unload, stays): a refused number or a refused pin fails the load and
// leaves no node.
TEST_F(ImgcodecTest, RefusedDeviceNumberFailsTheLoadAfterTheBoardSetUp) {
    sim_chrdev_fail(kMajor, -EBUSY);
    EXPECT_EQ(sim_module_init(module()), -EBUSY);
    EXPECT_EQ(s3c2410_reg(kGpfcon), 0x25Au);
    EXPECT_FALSE(sim_chrdev_registered(kMajor, nullptr));
}

TEST_F(ImgcodecTest, RefusedPinFunctionFailsTheLoadWithoutADevice) {
    for (unsigned int pin : {0u, 1u}) {
        SCOPED_TRACE(pin);
        TearDown();
        SetUp();
        s3c2410_pin_config_fail(S3C2410_GPIO('F', pin), -EINVAL);
        EXPECT_EQ(sim_module_init(module()), -EINVAL);
        EXPECT_FALSE(sim_chrdev_registered(kMajor, nullptr));
        EXPECT_EQ(log_count("s3c2410_reg_set: GPF con. register 25a \n"), 0u);
    }
}

struct ClockRequest {
    unsigned int cmd;
    unsigned long pclk;
    uint32_t tcnt;
    uint32_t usec;
    uint32_t mpllcon;
    const char* banner;
};

void PrintTo(const ClockRequest& c, std::ostream* os) {
    *os << "pclk " << c.pclk;
}

class ClockRequestTest : public ImgcodecTest, public ::testing::WithParamInterface<ClockRequest> {};

// The requests log the timer set-up they compute (timer 4 counting at pclk / 6,
// reloading pclk / 1200 - 1) and what they leave to the kernel: the PLL, the
// UARTs and the PWM timers are not written (the board model fails the test on
// a write to a register 6.1 owns). Slow mode still gates its CLKCON clocks.
TEST_P(ClockRequestTest, LeaveThePllUartsAndTimersToTheKernel) {
    const ClockRequest& r = GetParam();
    load(1);
    sim_file* f = open_minor(1);
    const uint32_t tcon_before = s3c2410_reg(kTimer + 0x08);
    const uint32_t tcfg0_before = s3c2410_reg(kTimer + 0x00);
    const uint32_t tcfg1_before = s3c2410_reg(kTimer + 0x04);
    const uint32_t clkcon_before = s3c2410_reg(kClkcon);
    const uint32_t mpllcon_before = s3c2410_reg(kMpllcon);
    sim_bus_trace_clear();
    size_t mark = log_mark();

    EXPECT_EQ(sim_ioctl(f, r.cmd, 0), -ENOTTY);

    const uint32_t tcfg0 = (tcfg0_before & ~0xFF00u) | 0x0200;
    const uint32_t tcfg1 = tcfg1_before & ~0xF0000u;
    const bool slow = r.cmd == kPllOff;
    const uint32_t clkcon = slow ? clkcon_before & ~0x380FCu : clkcon_before;
    EXPECT_EQ(log_from(mark),
              (std::vector<std::string>{
                  format("s3c2410_clock_change: MPLLCON %x and the UARTs left to the kernel\n",
                         r.mpllcon),
                  format("PCLK %lu\n", r.pclk),
                  format("timer tcon=%08x, tcnt %04x, tcfg %08x,%08x, usec %08x\n", tcon_before,
                         r.tcnt, tcfg0, tcfg1, r.usec),
                  "s3c2410_timer_setup: timer 4 left to the kernel's clock source\n", r.banner,
                  format("CLKCON %x\n", clkcon)}));
    EXPECT_EQ(s3c2410_reg(kMpllcon), mpllcon_before);
    EXPECT_EQ(s3c2410_reg(kClkcon), clkcon);
    EXPECT_EQ(trace_writes(kUart, kUart + 0xC000), std::vector<RegWrite>{});
    EXPECT_EQ(trace_writes(kTimer, kTimer + 0x44), std::vector<RegWrite>{});
    EXPECT_EQ(trace_writes(kMpllcon, kClkcon), std::vector<RegWrite>{});
    EXPECT_EQ(sim_clk_enable_count("timers"), 1); // the kernel's own hold only
}

INSTANTIATE_TEST_SUITE_P(Requests, ClockRequestTest,
                         ::testing::Values(ClockRequest{kPllOff, 11250000, 9374, 0x8889, 0x52013,
                                                        "----- PLL OFF -> Slow Mode.. -----\n"},
                                           ClockRequest{kPllOn, 12675000, 10561, 0x792F, 0xA1031,
                                                        "----- PLL ON -> Normal Mode.. -----\n"}),
                         [](const auto& info) {
                             return info.param.cmd == kPllOff ? "Slow" : "Normal";
                         });

TEST_F(ImgcodecTest, NormalClockLeavesTheClocksTheSlowOneGated) {
    load(1);
    sim_file* f = open_minor(1);
    const uint32_t clkcon = s3c2410_reg(kClkcon);
    EXPECT_EQ(sim_ioctl(f, kPllOff, 0), -ENOTTY);
    EXPECT_EQ(sim_ioctl(f, kPllOn, 0), -ENOTTY);
    EXPECT_EQ(s3c2410_reg(kClkcon), clkcon & ~0x380FCu);
}

// Bit 17 is the IIS (sound) clock on the S3C2410; the SPI clock is bit 18.
TEST_F(ImgcodecTest, SpiClockOffClearsClkconBit17) {
    load(1);
    sim_file* f = open_minor(1);
    const uint32_t clkcon = s3c2410_reg(kClkcon);
    size_t mark = log_mark();
    EXPECT_EQ(sim_ioctl(f, kSpiClockOff, 0), -ENOTTY);
    EXPECT_EQ(s3c2410_reg(kClkcon), clkcon & ~(1u << 17));
    EXPECT_EQ(log_from(mark),
              std::vector<std::string>{format("CLKCON %x\n", clkcon & ~(1u << 17))});
}

TEST_F(ImgcodecTest, MissingTimerClockIsLogged) {
    load(1);
    sim_file* f = open_minor(1);
    sim_clk_fail("timers", -ENOENT);
    size_t mark = log_mark();
    EXPECT_EQ(sim_ioctl(f, kPllOff, 0), -ENOTTY);
    EXPECT_EQ(log_count("failed to get clock for system timer\n", mark), 1u);
    EXPECT_EQ(log_count("----- PLL OFF -> Slow Mode.. -----\n", mark), 1u);
}

// The count pclk / 1200 - 1 fits timer 4's 16 bits up to 78,644,399 Hz.
TEST_F(ImgcodecTest, TimerSetUpRefusesAClockWhoseCountExceeds16Bits) {
    struct Case {
        unsigned long pclk;
        uint32_t tcnt;
        bool fits;
    };
    for (const Case& c : {Case{78643200, 0xFFFF, true}, Case{78644399, 0xFFFF, true},
                          Case{78644400, 0x10000, false}}) {
        SCOPED_TRACE(c.pclk);
        sim_bus_trace_clear();
        size_t mark = log_mark();
        sim_module* probe = sim_module_open(TIMER_PROBE_MODULE);
        ASSERT_EQ(sim_module_param(probe, "probe_pclk", std::to_string(c.pclk).c_str()), 0);
        ASSERT_EQ(sim_module_init(probe), 0);
        const auto lines = log_from(mark);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0], format("PCLK %lu\n", c.pclk));
        EXPECT_NE(lines[1].find(format("tcnt %04x,", c.tcnt)), std::string::npos) << lines[1];
        EXPECT_EQ(log_count("setup_timer: HZ is too small, cannot configure timer!\n", mark),
                  c.fits ? 0u : 1u);
        EXPECT_EQ(trace_writes(kTimer, kTimer + 0x44), std::vector<RegWrite>{});
        sim_module_exit(probe);
        sim_module_close(probe);
    }
}

} // namespace
} // namespace imgcodec_test
