// The two buttons: the marker in the record and
// SIGIO at once, and the marker again in the next tick while sampling.
#include "accelmon_fixture.h"

#include <cstring>

namespace accelmon_test {
namespace {

struct Button {
    const char* name;
    unsigned int eint;
    unsigned int irq;
    int16_t z;
};

const Button kButtons[] = {
    {"EINT3", 3, kIrqEint3, 253},
    {"EINT16", 16, kIrqEint16, 254},
};

TEST_F(AccelmonTest, ButtonWhileSamplingSignalsTwiceWithTheMarker) {
    for (const Button& b : kButtons) {
        SCOPED_TRACE(b.name);
        TearDown();
        SetUp();
        load();
        accel3x_set_xyz(10, 20, 30);
        s3c2410_adc_set_data(0x200);
        s3c2410_adc_set_input(0, 0x200);
        sim_file* f = start_sampling();
        sim_advance_jiffies(kPeriod);
        ASSERT_EQ(1u, sigios());
        EXPECT_EQ((Record{10, 20, 30, 32}), read_record(f));

        sim_advance_jiffies(10);
        s3c2410_button_press(b.eint);
        EXPECT_EQ(1u, sim_irq_handled(b.irq));
        EXPECT_EQ(2u, sigios()) << "SIGIO from the handler at once";
        EXPECT_EQ((Record{255, 255, b.z, 32}), read_record(f));

        sim_advance_jiffies(kPeriod - 10);
        EXPECT_EQ(3u, sigios()) << "and from the next tick";
        EXPECT_EQ((Record{255, 255, b.z, 255}), read_record(f))
            << "the marker again; the volume as the tick set it";

        sim_advance_jiffies(kPeriod);
        EXPECT_EQ(4u, sigios());
        EXPECT_EQ((Record{10, 20, 30, 255}), read_record(f)) << "one marker per press";
    }
}

TEST_F(AccelmonTest, ButtonWhileNotSamplingSignalsOnce) {
    for (const Button& b : kButtons) {
        SCOPED_TRACE(b.name);
        TearDown();
        SetUp();
        load();
        accel3x_set_xyz(10, 20, 30);
        sim_file* f = open_device();
        ASSERT_EQ(0, sim_set_fasync(f, true));

        s3c2410_button_press(b.eint);
        EXPECT_EQ(1u, sigios());
        EXPECT_EQ((Record{255, 255, b.z, 0}), read_record(f)) << "the last marker";
        sim_advance_jiffies(10 * kPeriod);
        EXPECT_EQ(1u, sigios());

        // The pending press is cleared by the next start: no marker in its tick.
        EXPECT_EQ(0, ioctl(f, kStart));
        sim_advance_jiffies(kPeriod);
        EXPECT_EQ(2u, sigios());
        Record r = read_record(f);
        EXPECT_EQ(10, r[0]);
        EXPECT_EQ(20, r[1]);
        EXPECT_EQ(30, r[2]);
    }
}

TEST_F(AccelmonTest, ButtonsAreArmedFromLoadOnwards) {
    load();
    s3c2410_button_press(16);
    EXPECT_EQ(1u, sim_irq_handled(kIrqEint16));
    EXPECT_EQ(0u, sigios()) << "nobody is on the queue before the first fasync";
    sim_file* f = open_device();
    EXPECT_EQ((Record{255, 255, 254, 0}), read_record(f));
}

TEST_F(AccelmonTest, OnlyTheFallingEdgeInterrupts) {
    load();
    unsigned int gpio = s3c2410_eint_gpio(3);
    s3c2410_pin_drive(gpio, 0);
    EXPECT_EQ(1u, sim_irq_handled(kIrqEint3));
    s3c2410_pin_drive(gpio, 1);
    EXPECT_EQ(1u, sim_irq_handled(kIrqEint3)) << "release: rising edge";
    s3c2410_button_press(3);
    s3c2410_button_press(3);
    EXPECT_EQ(3u, sim_irq_handled(kIrqEint3));
}

TEST_F(AccelmonTest, TwoPressesBeforeATickLeaveTheLastMarker) {
    load();
    accel3x_set_xyz(10, 20, 30);
    sim_file* f = start_sampling();
    s3c2410_button_press(3);
    s3c2410_button_press(16);
    EXPECT_EQ(2u, sigios());
    sim_advance_jiffies(kPeriod);
    EXPECT_EQ(3u, sigios());
    Record r = read_record(f);
    EXPECT_EQ((Record{255, 255, 254, r[3]}), r);
}

// A press whose interrupt arrives in the middle of a tick (the handler runs
// in the tick's busy-wait: interrupts stay on in softirq context).
TEST_F(AccelmonTest, PressDuringATickEndsInTheMarker) {
    load();
    accel3x_set_xyz(10, 20, 30);
    sim_file* f = start_sampling();
    sim_advance_jiffies(kPeriod - 1);
    uint64_t tick_at = sim_now_ns() + 10000000;
    sim_schedule(
        tick_at + 5000, [](void*) { s3c2410_button_press(3); }, nullptr);
    size_t before = accel3x_transactions();
    sim_advance_jiffies(1);

    EXPECT_EQ(tick_transactions(), transactions_since(before)) << "the tick is not disturbed";
    EXPECT_EQ(1u, sim_irq_handled(kIrqEint3));
    EXPECT_EQ(2u, sigios());
    Record r = read_record(f);
    EXPECT_EQ(255, r[0]);
    EXPECT_EQ(255, r[1]);
    EXPECT_EQ(253, r[2]);
}

// A press that lands while read copies the record out (the copy may fault
// and sleep at any byte): the reader gets the record from before the press
// or the whole marker, never half of each.
int g_copy_points;
void press_at_third_byte(const char* what, void*) {
    if (std::strcmp(what, "user copy") == 0 && ++g_copy_points == 2) {
        s3c2410_button_press(16);
    }
}

TEST_F(AccelmonTest, ReadCopiesOneSnapshotOfTheRecord) {
    load();
    accel3x_set_xyz(100, -200, 300);
    sim_file* f = start_sampling();
    sim_advance_jiffies(kPeriod);
    const Record sample = read_record(f);
    ASSERT_EQ(sample[0], 100);

    g_copy_points = 0;
    sim_set_access_hook(press_at_third_byte, nullptr);
    const Record r = read_record(f);
    sim_set_access_hook(nullptr, nullptr);
    ASSERT_EQ(g_copy_points, 7);
    EXPECT_EQ(r, sample);
    EXPECT_EQ(read_record(f), (Record{255, 255, 254, sample[3]}));
}

} // namespace
} // namespace accelmon_test
