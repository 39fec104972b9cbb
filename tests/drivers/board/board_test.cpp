// The camera driver's clock requests with the G-sensor driver loaded on the
// same board: the clocks the G-sensor driver runs on stay on.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "accel3x.h"
#include "camera.h"
#include "s3c2410.h"
#include "sim.h"

namespace {

// CLKCON holds one enable bit per clock: 1u << 15 is 0x8000, so a non-zero AND with it means the
// ADC clock is on.
constexpr unsigned long kAdcPhys = 0x58000000, kClkcon = 0x4C00000C;
constexpr uint32_t kClkconAdc = 1u << 15, kClkconIis = 1u << 17, kClkconSpi = 1u << 18;
constexpr unsigned int kPllOff = 8, kSpiClockOff = 9;
constexpr unsigned int kAccelStart = 0x4B00, kAccelGetVolume = 0x80044B02;
constexpr int kEnotty = -25;

class BoardTest : public ::testing::Test {
protected:
    // The simulator and the board come first because the Camera constructor registers with the bus
    // and the pins. device_type is set before the module's init, and minor 1 opens the front
    // camera built here.
    void SetUp() override {
        sim_reset();
        s3c2410_attach();
        s3c2410_add_board_spi_clock();
        accel3x_attach(0, S3C2410_GPIO('G', 2));
        front_ = std::make_unique<imgcodec_test::Camera>(
            "w99685-front", 0x18000000, S3C2410_GPIO('F', 1), S3C2410_GPIO('F', 3));
        front_->fit(sim::make_ov7725());
        camera_mod_ = sim_module_open(IMGCODEC_MODULE);
        accel_mod_ = sim_module_open(ACCELMON_MODULE);
        ASSERT_EQ(sim_module_param(camera_mod_, "device_type", "1"), 0);
        ASSERT_EQ(sim_module_init(camera_mod_), 0);
        ASSERT_EQ(sim_module_init(accel_mod_), 0);
        int err = 0;
        camera_ = sim_open(240, 1, SIM_O_RDWR, &err);
        accel_ = sim_open(211, 0, SIM_O_RDWR, &err);
        ASSERT_NE(camera_, nullptr);
        ASSERT_NE(accel_, nullptr);
    }

    void TearDown() override {
        sim_close(camera_);
        sim_close(accel_);
        sim_module_exit(accel_mod_);
        sim_module_exit(camera_mod_);
        // Checked after both modules have exited, so that whatever a driver has not released by
        // then shows up.
        EXPECT_STREQ("", sim_leftovers());
        sim_module_close(accel_mod_);
        sim_module_close(camera_mod_);
    }

    // The driver stores the level at a user address passed as an integer. The tests expect 0x10
    // for an input of 0x100 and 0x30 for 0x300, a sixteenth of the input.
    int volume() {
        auto* level = static_cast<int*>(sim_user_alloc(sizeof(int)));
        EXPECT_EQ(sim_ioctl(accel_, kAccelGetVolume, reinterpret_cast<unsigned long>(level)), 0);
        return *level;
    }

    std::unique_ptr<imgcodec_test::Camera> front_;
    sim_module* camera_mod_ = nullptr;
    sim_module* accel_mod_ = nullptr;
    sim_file* camera_ = nullptr;
    sim_file* accel_ = nullptr;
};

// Slow mode gates the recorder's idle clocks but not the ADC under the
// volume control, and says so.
TEST_F(BoardTest, SlowClockKeepsTheVolumeControlRunning) {
    s3c2410_adc_set_input(0, 0x100);
    EXPECT_EQ(volume(), 0x10);
    const size_t mark = sim_log_count();
    // The request returns -25 even when it has taken effect, so the clock register and the log
    // tell what it did.
    EXPECT_EQ(sim_ioctl(camera_, kPllOff, 0), kEnotty);
    EXPECT_NE(s3c2410_reg(kClkcon) & kClkconAdc, 0u);
    EXPECT_EQ(s3c2410_reg(kClkcon) & kClkconIis, 0u);
    bool logged = false;
    for (size_t i = mark; i < sim_log_count(); i++) {
        logged |= std::string(sim_log_text(i)) == "s3c2410_clock_change: ADC clock kept on\n";
    }
    EXPECT_TRUE(logged);
    // The input changes so that a stale 0x10 from before the request cannot pass for a live
    // conversion.
    s3c2410_adc_set_input(0, 0x300);
    EXPECT_EQ(volume(), 0x30);
}

// "SPI clock off" is the IIS clock's bit: the G-sensor keeps sampling.
TEST_F(BoardTest, SpiClockOffLeavesTheGSensorSampling) {
    accel3x_set_xyz(100, -200, 300);
    EXPECT_EQ(sim_ioctl(camera_, kSpiClockOff, 0), kEnotty);
    EXPECT_NE(s3c2410_reg(kClkcon) & kClkconSpi, 0u);
    EXPECT_EQ(sim_ioctl(accel_, kAccelStart, 0), 0);
    // Time advances after the start request so that there is a sample to read. The record is 8
    // bytes, four int16_t with x, y and z first, and a successful read returns 0, not a byte
    // count.
    sim_advance_jiffies(33);
    auto* rec = static_cast<int16_t*>(sim_user_alloc(8));
    EXPECT_EQ(sim_read(accel_, rec, 8), 0);
    EXPECT_EQ(rec[0], 100);
    EXPECT_EQ(rec[1], -200);
    EXPECT_EQ(rec[2], 300);
}

} // namespace
