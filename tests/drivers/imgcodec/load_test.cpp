// Module load and the board's clock requests: the log and register values of
// the board set-up, the PLL and UART programming, and timer 4's set-up.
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
                                     "s3c2410_reg_set: INTMSK 675d3dcc\n"});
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
        {kGpfcon, 0x25A}, {kExtint0, 0x33}, {kSrcpnd, 0x3}, {kIntmsk, 0x675D3DCC}};
    EXPECT_EQ(trace_writes_to({kExtint0, kSrcpnd, kIntmsk}),
              std::vector<RegWrite>(writes.begin() + 1, writes.end()));
    EXPECT_EQ(trace_writes_to({kGpfcon}).back(), writes[0]);
    EXPECT_STREQ(sim_module_string(module(), "sim_module_license"), "GPL");
}

class InterruptMaskTest : public ImgcodecTest,
                          public ::testing::WithParamInterface<std::pair<uint32_t, uint32_t>> {};

// The mask is written whole, except the bit of PWM timer 3, this kernel's tick.
TEST_P(InterruptMaskTest, IsWrittenWholeButTheTickKeepsItsBit) {
    s3c2410_set_reg(kIntmsk, GetParam().first);
    load(1);
    EXPECT_EQ(s3c2410_reg(kIntmsk), GetParam().second);
}

const char* const kMaskCaseNames[] = {"AllMasked", "AllOpen", "TickOpen"};
INSTANTIATE_TEST_SUITE_P(Before, InterruptMaskTest,
                         ::testing::Values(std::pair{0xFFFFFFFFu, 0x675D3DCCu},
                                           std::pair{0u, 0x675D3DCCu & ~kTimer3},
                                           std::pair{~kTimer3, 0x675D3DCCu & ~kTimer3}),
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
    uint32_t ubrdiv0, ubrdiv12;
    const char* banner;
};

void PrintTo(const ClockRequest& c, std::ostream* os) {
    *os << "pclk " << c.pclk;
}

class ClockRequestTest : public ImgcodecTest, public ::testing::WithParamInterface<ClockRequest> {};

// Timer 4 counts at pclk / 6 and reloads pclk / 1200 - 1: 200 ticks a second.
TEST_P(ClockRequestTest, SwitchesThePllReprogramsTheUartsAndTheTick) {
    const ClockRequest& r = GetParam();
    load(1);
    sim_file* f = open_minor(1);
    const uint32_t tcon_before = s3c2410_reg(kTimer + 0x08);
    const uint32_t tcfg0_before = s3c2410_reg(kTimer + 0x00);
    const uint32_t tcfg1_before = s3c2410_reg(kTimer + 0x04);
    const uint32_t clkcon_before = s3c2410_reg(kClkcon);
    sim_bus_trace_clear();
    size_t mark = log_mark();

    EXPECT_EQ(sim_ioctl(f, r.cmd, 0), -ENOTTY);

    const uint32_t tcfg0 = (tcfg0_before & ~0xFF00u) | 0x0200;
    const uint32_t tcfg1 = tcfg1_before & ~0xF0000u;
    const bool slow = r.cmd == kPllOff;
    const uint32_t clkcon = slow ? clkcon_before & ~0x380FCu : clkcon_before;
    EXPECT_EQ(log_from(mark), (std::vector<std::string>{
                                  format("PCLK %lu\n", r.pclk),
                                  format("timer tcon=%08x, tcnt %04x, tcfg %08x,%08x, usec %08x\n",
                                         tcon_before, r.tcnt, tcfg0, tcfg1, r.usec),
                                  r.banner, format("CLKCON %x\n", clkcon)}));
    // nothing is logged under samsung_pwm_lock, which is held with interrupts off
    for (size_t i = mark; i < sim_log_count(); i++) {
        EXPECT_FALSE(sim_log_irqs_off(i)) << sim_log_text(i);
    }
    EXPECT_EQ(s3c2410_reg(kMpllcon), r.mpllcon);
    EXPECT_EQ(s3c2410_reg(kClkcon), clkcon);

    std::vector<RegWrite> uart;
    for (unsigned n = 0; n < 3; n++)
        uart.push_back({kUart + n * 0x4000 + 0x08, 0x07});
    for (unsigned n = 0; n < 3; n++)
        uart.push_back({kUart + n * 0x4000 + 0x0C, 0x00});
    for (unsigned n = 0; n < 3; n++)
        uart.push_back({kUart + n * 0x4000 + 0x00, 0x03});
    for (unsigned n = 0; n < 3; n++)
        uart.push_back({kUart + n * 0x4000 + 0x04, 0x245});
    uart.push_back({kUart + 0x28, r.ubrdiv0});
    uart.push_back({kUart + 0x4000 + 0x28, r.ubrdiv12});
    uart.push_back({kUart + 0x8000 + 0x28, r.ubrdiv12});
    EXPECT_EQ(trace_writes(kUart, kUart + 0xC000), uart);

    const uint32_t tcon_update = (tcon_before & ~0x700000u) | 0x600000;
    const uint32_t tcon_run = (tcon_update | 0x100000) & ~0x200000u;
    EXPECT_EQ(trace_writes(kTimer, kTimer + 0x44),
              (std::vector<RegWrite>{{kTimer + 0x04, tcfg1},
                                     {kTimer + 0x00, tcfg0},
                                     {kTimer + 0x3C, r.tcnt},
                                     {kTimer + 0x08, tcon_update},
                                     {kTimer + 0x3C, r.tcnt},
                                     {kTimer + 0x40, r.tcnt},
                                     {kTimer + 0x08, tcon_run}}));
    EXPECT_EQ(sim_clk_enable_count("timers"), 1); // the kernel's own hold only
}

INSTANTIATE_TEST_SUITE_P(
    Requests, ClockRequestTest,
    ::testing::Values(ClockRequest{kPllOff, 11250000, 9374, 0x8889, 0x52013, 5, 72,
                                   "----- PLL OFF -> Slow Mode.. -----\n"},
                      ClockRequest{kPllOn, 12675000, 10561, 0x792F, 0xA1031, 26, 329,
                                   "----- PLL ON -> Normal Mode.. -----\n"}),
    [](const auto& info) { return info.param.cmd == kPllOff ? "Slow" : "Normal"; });

TEST_F(ImgcodecTest, NormalClockLeavesTheClocksTheSlowOneGated) {
    load(1);
    sim_file* f = open_minor(1);
    const uint32_t clkcon = s3c2410_reg(kClkcon);
    EXPECT_EQ(sim_ioctl(f, kPllOff, 0), -ENOTTY);
    EXPECT_EQ(sim_ioctl(f, kPllOn, 0), -ENOTTY);
    EXPECT_EQ(s3c2410_reg(kClkcon), clkcon & ~0x380FCu);
}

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

TEST_F(ImgcodecTest, MissingTimerClockLeavesTheTimerAsItWas) {
    load(1);
    sim_file* f = open_minor(1);
    sim_clk_fail("timers", -ENOENT);
    sim_bus_trace_clear();
    size_t mark = log_mark();
    EXPECT_EQ(sim_ioctl(f, kPllOff, 0), -ENOTTY);
    EXPECT_EQ(log_count("failed to get clock for system timer\n", mark), 1u);
    EXPECT_EQ(trace_writes(kTimer, kTimer + 0x44), std::vector<RegWrite>{});
    EXPECT_EQ(s3c2410_reg(kMpllcon), 0x52013u); // the PLL still switched
}

// The count pclk / 1200 - 1 fits timer 4's 16 bits up to 78,644,399 Hz.
TEST_F(ImgcodecTest, TimerSetUpRefusesAClockWhoseCountExceeds16Bits) {
    struct Case {
        unsigned long pclk;
        uint32_t tcnt;
        bool programmed;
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
                  c.programmed ? 0u : 1u);
        for (size_t i = mark; i < sim_log_count(); i++) {
            EXPECT_FALSE(sim_log_irqs_off(i)) << sim_log_text(i);
        }
        const auto writes = trace_writes(kTimer, kTimer + 0x44);
        EXPECT_EQ(writes.size(), c.programmed ? 7u : 0u);
        sim_module_exit(probe);
        sim_module_close(probe);
    }
}

} // namespace
} // namespace imgcodec_test
