// Module load and unload: what a load sets
// up, and that a load failing at any step undoes the steps before it.
#include "accelmon_fixture.h"

#include <cstring>
#include <functional>
#include <thread>

namespace accelmon_test {
namespace {

constexpr int kEnxio = -6;

TEST_F(AccelmonTest, LoadRegistersTheDeviceRegionsPinsAndButtons) {
    load();

    const char* name = nullptr;
    ASSERT_TRUE(sim_chrdev_registered(kMajor, &name));
    EXPECT_STREQ("accelmon", name);
    ASSERT_TRUE(sim_region_claimed(kSpiPhys, 32, &name));
    EXPECT_STREQ("Gsensor+Volume", name);
    ASSERT_TRUE(sim_region_claimed(kAdcPhys, 32, &name));
    EXPECT_STREQ("Gsensor+Volume", name);
    EXPECT_EQ(2u, sim_regions_claimed());
    EXPECT_EQ(2u, sim_bus_mappings());

    // Pins: GPE11-13 to their SPI0 function, the chip select an output, high.
    for (unsigned int pin : {11u, 12u, 13u}) {
        EXPECT_EQ(2u, s3c2410_pin_function(S3C2410_GPIO('E', pin))) << "GPE" << pin;
    }
    EXPECT_EQ(1u, s3c2410_pin_function(kChipSelect));
    EXPECT_EQ(1, s3c2410_pin_level(kChipSelect));
    ASSERT_TRUE(sim_gpio_requested(kChipSelect, &name));
    EXPECT_STREQ("accelmon", name);

    // Both buttons by their 6.1 numbers, falling edge, the device as identity.
    for (unsigned int irq : {kIrqEint3, kIrqEint16}) {
        ASSERT_TRUE(sim_irq_requested(irq)) << irq;
        EXPECT_STREQ("accelmon", sim_irq_name(irq));
        EXPECT_EQ(0x2ul /* IRQF_TRIGGER_FALLING */, sim_irq_flags(irq));
        EXPECT_NE(nullptr, sim_irq_dev(irq));
    }
    EXPECT_EQ(sim_irq_dev(kIrqEint3), sim_irq_dev(kIrqEint16));
    EXPECT_FALSE(sim_irq_requested(60)) << "60 is EINT12 on 6.1";
    EXPECT_EQ(2u, s3c2410_eint_trigger(3)); // falling edge
    EXPECT_EQ(2u, s3c2410_eint_trigger(16));
    EXPECT_EQ(2u, s3c2410_pin_function(s3c2410_eint_gpio(3)));  // GPF3 now EINT3
    EXPECT_EQ(2u, s3c2410_pin_function(s3c2410_eint_gpio(16))); // GPG8 now EINT16

    // ADC set-up: ADCDLY ORed with 0x9C40 (reset value 0xFF).
    EXPECT_EQ(0x9CFFu, s3c2410_reg(kAdcPhys + 0x08));
    // The SPI0 and ADC gates, which the board leaves off after boot, are on.
    EXPECT_EQ(1, sim_clk_enable_count("adc"));
    EXPECT_EQ(1, sim_clk_enable_count("spi"));
    EXPECT_EQ(kClkconSpi | kClkconAdc, s3c2410_reg(kClkcon) & (kClkconSpi | kClkconAdc));

    // The exact log line, at KERN_INFO, and nothing else.
    ASSERT_EQ(1u, sim_log_count());
    EXPECT_STREQ("Gsensor module init. Ver_2.00 \n", sim_log_text(0));
    EXPECT_EQ(6, sim_log_level(0));

    EXPECT_STREQ("GPL", sim_module_string(module_, "sim_module_license"));
    EXPECT_EQ(0u, sim_timers_pending());
}

TEST_F(AccelmonTest, UnloadReleasesEverything) {
    load();
    sim_file* f = start_sampling();
    s3c2410_button_press(3);
    sim_advance_jiffies(kPeriod);
    close(f);
    unload();

    EXPECT_STREQ("", sim_leftovers());
    EXPECT_FALSE(sim_chrdev_registered(kMajor, nullptr));
    EXPECT_EQ(0u, sim_regions_claimed());
    EXPECT_EQ(0u, sim_bus_mappings());
    EXPECT_EQ(0u, sim_irqs_requested());
    EXPECT_EQ(0u, sim_gpios_requested());
    EXPECT_EQ(0u, sim_clk_handles());
    EXPECT_EQ(0, sim_clk_enable_count("adc"));
    EXPECT_EQ(0, sim_clk_enable_count("spi"));
    EXPECT_EQ(0u, s3c2410_reg(kClkcon) & (kClkconSpi | kClkconAdc));
    // The controller masks the lines again.
    EXPECT_NE(0u, s3c2410_reg(0x4A000008) & (1u << 3));  // INTMSK EINT3
    EXPECT_NE(0u, s3c2410_reg(0x560000A4) & (1u << 16)); // EINTMASK EINT16
}

TEST_F(AccelmonTest, ModuleCanBeLoadedAgainAfterUnload) {
    load();
    unload();
    load();
    EXPECT_TRUE(sim_chrdev_registered(kMajor, nullptr));
}

// A refused step: what init returns and the one line it logs ("" for none);
// everything before it is undone (TearDown checks that nothing is left) and
// the gates are off again.
struct LoadFailure {
    const char* step;
    void (*inject)();
    int expected;
    const char* log;
};

const LoadFailure kLoadFailures[] = {
    {"SPI0 region", [] { sim_region_fail(kSpiPhys, true); }, kEnodev,
     "claim_block: SPI0 registers at 0x59000000 are in use by another driver\n"},
    {"SPI0 ioremap", [] { sim_bus_fail_ioremap(kSpiPhys, true); }, kEnodev, ""},
    {"SPI clock", [] { sim_clk_fail("spi", kEnoent); }, kEnoent,
     "gate_clock_on: no \"spi\" clock (-2)\n"},
    {"SPIMISO0 pin", [] { s3c2410_pin_config_fail(S3C2410_GPIO('E', 11), kEio); }, kEio, ""},
    {"SPICLK0 pin", [] { s3c2410_pin_config_fail(S3C2410_GPIO('E', 13), kEio); }, kEio, ""},
    {"chip-select gpio_request", [] { sim_gpio_fail(S3C2410_GPIO('G', 2), kEbusy); }, kEbusy, ""},
    {"ADC region", [] { sim_region_fail(kAdcPhys, true); }, kEnodev,
     "claim_block: ADC registers at 0x58000000 are in use by another driver\n"},
    {"ADC ioremap", [] { sim_bus_fail_ioremap(kAdcPhys, true); }, kEnomem, ""},
    {"ADC clock", [] { sim_clk_fail("adc", kEnoent); }, kEnoent,
     "gate_clock_on: no \"adc\" clock (-2)\n"},
    {"ADC clock, both interrupts refused",
     [] {
         sim_irq_fail(kIrqEint3, kEio);
         sim_irq_fail(kIrqEint16, kEio);
         sim_clk_fail("adc", kEnoent);
     },
     kEnoent, "gate_clock_on: no \"adc\" clock (-2)\n"},
    {"register_chrdev", [] { sim_chrdev_fail(kMajor, kEbusy); }, kEbusy, ""},
};

TEST_F(AccelmonTest, LoadFailureAtEachStepUndoesTheStepsBefore) {
    for (const LoadFailure& c : kLoadFailures) {
        SCOPED_TRACE(c.step);
        TearDown();
        SetUp();
        c.inject();
        EXPECT_EQ(c.expected, try_load());
        EXPECT_STREQ("", sim_leftovers());
        std::vector<std::string> logged;
        for (size_t i = 0; i < sim_log_count(); i++) {
            logged.emplace_back(sim_log_text(i));
        }
        EXPECT_EQ(*c.log ? std::vector<std::string>{c.log} : std::vector<std::string>{}, logged);
        EXPECT_FALSE(sim_chrdev_registered(kMajor, nullptr));
        EXPECT_EQ(0u, s3c2410_reg(kClkcon) & (kClkconSpi | kClkconAdc));
    }
}

std::function<void(const char*)>* g_sleep_hook;
void call_sleep_hook(const char* what) {
    (*g_sleep_hook)(what);
}

// The node appears last: an open from another thread at every point where
// the load could sleep finds no device, whether the load then succeeds or
// fails (a file opened then would outlive the failed load).
TEST_F(AccelmonTest, OpenDuringLoadFindsNoDevice) {
    for (bool fail : {false, true}) {
        SCOPED_TRACE(fail ? "failing load" : "load");
        TearDown();
        SetUp();
        if (fail) {
            sim_region_fail(kAdcPhys, true);
        }
        std::vector<int> errors;
        std::function<void(const char*)> hook = [&](const char*) {
            std::thread([&] {
                int err = 0;
                sim_file* f = sim_open(kMajor, 0, SIM_O_RDWR, &err);
                errors.push_back(err);
                if (f) {
                    sim_close(f);
                }
            }).join();
        };
        g_sleep_hook = &hook;
        sim_set_sleep_hook(call_sleep_hook);
        EXPECT_EQ(fail ? kEnodev : 0, try_load());
        sim_set_sleep_hook(nullptr);
        EXPECT_GE(errors.size(), 3u); // the clocks and the interrupts
        EXPECT_EQ(std::vector<int>(errors.size(), kEnxio), errors);
    }
}

// A refused interrupt is not acted on: the load succeeds, and unload frees
// only what was obtained (freeing a refused one would fail the test).
struct RefusedButtons {
    const char* name;
    bool eint3_refused;
    bool eint16_refused;
};

const RefusedButtons kRefusedButtons[] = {
    {"EINT16 refused", false, true},
    {"EINT3 refused", true, false},
    {"both refused", true, true},
};

TEST_F(AccelmonTest, RefusedInterruptsAreNotActedOnAndNotFreed) {
    for (const RefusedButtons& c : kRefusedButtons) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.eint3_refused) {
            sim_irq_fail(kIrqEint3, kEbusy);
        }
        if (c.eint16_refused) {
            sim_irq_fail(kIrqEint16, kEbusy);
        }
        load();
        EXPECT_EQ(!c.eint3_refused, sim_irq_requested(kIrqEint3));
        EXPECT_EQ(!c.eint16_refused, sim_irq_requested(kIrqEint16));
        EXPECT_TRUE(sim_log_contains("Gsensor module init. Ver_2.00 \n"));
        unload();
        EXPECT_EQ(0u, sim_irqs_requested());
    }
}

TEST_F(AccelmonTest, PrescalerFollowsThePeripheralClock) {
    struct Case {
        unsigned long pclk;
        uint32_t adccon; // 0x4001 | (pclk / 2 MHz - 1) << 6, as written
    };
    const Case cases[] = {{50000000, 0x4601}, {100000000, 0x4C41}, {66500000, 0x4801}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pclk);
        TearDown();
        SetUp();
        sim_clk_set_rate("adc", c.pclk);
        load();
        sim_file* f = open_device();
        sim_bus_trace_clear();
        volume(f);
        bool seen = false;
        for (size_t i = 0; i < sim_bus_trace_count(); i++) {
            const sim_bus_access* a = sim_bus_trace_at(i);
            if (a->op == 'w' && a->phys == kAdcPhys) {
                EXPECT_EQ(c.adccon, a->value);
                EXPECT_EQ(4, a->width);
                seen = true;
            }
        }
        EXPECT_TRUE(seen);
    }
}

// 6.1's stock clock list has no "spi" lookup: without the board kernel's
// alias the load fails, saying which clock is missing, and leaves nothing.
TEST_F(AccelmonTest, StockClockListFailsTheLoadNamingTheSpiClock) {
    sim_module_close(module_);
    sim_reset();
    s3c2410_attach();
    accel3x_attach(0, kChipSelect);
    module_ = sim_module_open(ACCELMON_MODULE);
    EXPECT_EQ(kEnoent, try_load());
    EXPECT_TRUE(sim_log_contains("gate_clock_on: no \"spi\" clock (-2)\n"));
    EXPECT_FALSE(sim_chrdev_registered(kMajor, nullptr));
}

// A peripheral clock below 2 MHz gives prescaler 0, not an underflow into
// ADCCON's other bits; above 512 MHz it stays at 255.
TEST_F(AccelmonTest, AdcPrescalerStaysWithinItsEightBits) {
    for (auto [rate, prescaler] :
         {std::pair{1000000ul, 0u}, std::pair{50000000ul, 24u}, std::pair{600000000ul, 255u}}) {
        SCOPED_TRACE(rate);
        TearDown();
        SetUp();
        sim_clk_set_rate("adc", rate);
        load();
        sim_file* f = open_device();
        volume(f);
        EXPECT_EQ((s3c2410_reg(kAdcPhys) >> 6) & 0xFFu, prescaler)
            << std::hex << s3c2410_reg(kAdcPhys);
    }
}

} // namespace
} // namespace accelmon_test
