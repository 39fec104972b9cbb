// Bringing a camera up at open: chip resets, the firmware download, the
// sensor ports, and the detection and initialisation of each sensor.
#include "imgcodec_fixture.h"

#include <ostream>

#include <cerrno>
#include <cstdint>
// The C library's <linux/types.h> satisfies the image's own include.
#include <linux/types.h>
using u8 = std::uint8_t;
#include "w99685_fw.h"

#include "s3c2410.h"

namespace imgcodec_test {
namespace {

// The reset lines of both chips are pins of port F, so resets show in the bus trace as writes to
// this register.
constexpr unsigned long kGpfdat = 0x56000054;
const char* const kResetLine = " ************** reset backend device... ********************\n";

struct Access {
    uint64_t time_ns;
    uint32_t value;
};

// Writes to GPFDAT from trace index `from`, and the time of the chip's first write.
std::vector<Access> gpfdat_writes(size_t from) {
    std::vector<Access> out;
    for (size_t i = from; i < sim_bus_trace_count(); i++) {
        const sim_bus_access* a = sim_bus_trace_at(i);
        if (a->op == 'w' && a->phys == kGpfdat) {
            out.push_back({a->time_ns, a->value});
        }
    }
    return out;
}

// Looks for a write inside the chip's 256-byte window, the size Camera maps. Without one it
// records a failure and returns 0; the caller carries on, so its time checks then mean nothing.
uint64_t first_chip_write_ns(unsigned long phys, size_t from) {
    for (size_t i = from; i < sim_bus_trace_count(); i++) {
        const sim_bus_access* a = sim_bus_trace_at(i);
        if (a->op == 'w' && a->phys >= phys && a->phys < phys + 256) {
            return a->time_ns;
        }
    }
    ADD_FAILURE() << "the chip was not written";
    return 0;
}

// The two vectors run in parallel: resets[i] belongs to opens[i], so they must have the same
// length.
struct ResetCase {
    int device_type;
    std::vector<unsigned int> opens; // minors in order
    std::vector<bool> resets;        // whether each open pulses the resets
};

// GoogleTest finds this overload through the parameter's namespace and prints it in place of the
// raw bytes of the struct.
void PrintTo(const ResetCase& c, std::ostream* os) {
    *os << "device_type " << c.device_type << ", " << c.opens.size() << " opens";
}

// WithParamInterface adds the parameter to the existing fixture, which stays usable with plain
// TEST_F for the other tests here.
class ResetTest : public ImgcodecTest, public ::testing::WithParamInterface<ResetCase> {};

// Both chips are reset by the first camera of the recorder: the rear one with
// device_type 0 or 1 (0 ignores the rear minor, so the front one there).
TEST_P(ResetTest, PulsesPortFWhenTheRuleSaysAndWaits100ms) {
    const ResetCase& c = GetParam();
    load(c.device_type);
    for (size_t i = 0; i < c.opens.size(); i++) {
        const unsigned int minor = c.opens[i];
        SCOPED_TRACE(minor);
        // The marks are taken anew for each open, so pulses and log lines of an earlier open in
        // the same case are not counted again.
        const size_t trace_mark = sim_bus_trace_count();
        const size_t mark = log_mark();
        const uint64_t start = sim_now_ns();
        open_minor(minor);

        const auto pulses = gpfdat_writes(trace_mark);
        const uint64_t firmware_start =
            first_chip_write_ns(minor ? kFrontPhys : kRearPhys, trace_mark);
        if (c.resets[i]) {
            // Four pulses of two writes each, 0xFF then 0x00. The lines are active high, so the
            // last write, a low one, releases the chips. The assertion is fatal because
            // pulses.back() below needs a non-empty vector.
            ASSERT_EQ(pulses.size(), 8u);
            for (size_t k = 0; k < pulses.size(); k++) {
                EXPECT_EQ(pulses[k].value, k % 2 ? 0x00u : 0xFFu) << k;
                if (k > 0) {
                    // 15 ms and the write itself (150 ns)
                    EXPECT_EQ(pulses[k].time_ns - pulses[k - 1].time_ns, 15 * kMs + 150) << k;
                }
            }
            EXPECT_EQ(log_count(kResetLine, mark), 1u);
            // the last pulse's 15 ms, then a sleep of at least 100 ms
            EXPECT_GE(firmware_start - pulses.back().time_ns, (15 + 100) * kMs);
            // The window is 115 to 135 ms after the last write; the 20 ms above the minimum leave
            // room for the sleep to overrun.
            EXPECT_LE(firmware_start - pulses.back().time_ns, (15 + 120) * kMs);
        } else {
            EXPECT_TRUE(pulses.empty());
            EXPECT_EQ(log_count(kResetLine, mark), 0u);
            // With no pulse to measure from, the time runs from the start of the open: the sleep
            // of at least 100 ms happens even when the reset is skipped.
            EXPECT_GE(firmware_start - start, 100 * kMs);
            EXPECT_LE(firmware_start - start, 120 * kMs);
        }
        // GPF2 and GPF3 pulse together: both chips see every reset.
        EXPECT_EQ(rear->resets, front->resets);
    }
}

// Picked by info.index, so the names must stay in the order of the cases below, with one name for
// each.
const char* const kResetCaseNames[] = {"TwoCamerasRear", "TwoCamerasFrontThenRear", "FrontOnly",
                                       "NoReset"};
INSTANTIATE_TEST_SUITE_P(Rules, ResetTest,
                         ::testing::Values(ResetCase{1, {0}, {true}},
                                           ResetCase{1, {1, 0}, {false, false}},
                                           ResetCase{0, {1}, {true}},
                                           ResetCase{2, {0, 1}, {false, false}}),
                         [](const auto& info) { return std::string(kResetCaseNames[info.index]); });

// The reset lines are shared: opening the rear camera while the front one
// streams would cost the front chip its firmware, so the reset is skipped.
TEST_F(ImgcodecTest, RearOpenLeavesAStreamingFrontCameraAlone) {
    load(1);
    sim_file* front_file = open_minor(1);
    // Reading a frame before the rear open proves that the front chip works. The same read
    // afterwards, together with the Running stage, shows that it has kept its firmware.
    EXPECT_EQ(read_frame(front_file, kFrameMax), 5000);
    const size_t mark = log_mark();
    open_minor(0);
    EXPECT_EQ(front->resets, 0u);
    EXPECT_EQ(log_count("w99685_resets_chips: other camera open, reset skipped\n", mark), 1u);
    EXPECT_EQ(log_count(kResetLine, mark), 0u);
    EXPECT_EQ(read_frame(front_file, kFrameMax), 5000);
    EXPECT_EQ(front->chip.stage(), sim::W99685Model::Stage::Running);
}

TEST_F(ImgcodecTest, FirmwareArrivesInGroupsOfFourWithTheLastOnePadded) {
    load(1);
    const size_t mark = log_mark();
    open_minor(0);
    std::vector<uint8_t> expected(W99685fw, W99685fw + sizeof(W99685fw));
    // 16209 is 4 * 4052 + 1, so the last group carries one image byte and three zeros, and the
    // chip receives 16212 bytes in all.
    ASSERT_EQ(expected.size(), 16209u);
    expected.insert(expected.end(), {0, 0, 0});
    EXPECT_EQ(rear->chip.firmware(), expected); // 4,053 groups
    EXPECT_NE(W99685fw[16208], 0);              // so that the padding shows
    EXPECT_EQ(rear->chip.downloads(), 1u);
    EXPECT_EQ(rear->chip.stage(), sim::W99685Model::Stage::Running);
    EXPECT_EQ(log_count("Firmware download success. \n ", mark), 1u);
    EXPECT_EQ(log_count("Firmware version marjor 1,minor 26\n", mark), 1u);
}

// The chip reports idle (0x50) only once its firmware runs; polls 2 us apart.
TEST_F(ImgcodecTest, FirmwareThatBootsLateIsWaitedFor) {
    // The boot takes 400 ms, of which the driver sleeps at least 300. At most 100 ms remain, or
    // 50,000 polls of 2 us; the lower bound of 40,000 lets the sleep overrun by up to 20 ms.
    rear->chip.set_boot_time_us(400000);
    load(1);
    open_minor(0);
    // a sleep of at least 300 ms after the download, then polls 2 us apart
    // until the firmware runs 400 ms after it
    EXPECT_GE(sim_delay_calls(2000), 40000u);
    EXPECT_LE(sim_delay_calls(2000), 50000u);
    EXPECT_EQ(rear->chip.stage(), sim::W99685Model::Stage::Running);
}

TEST_F(ImgcodecTest, SensorPortsToggleBeforeDetection) {
    load(1);
    open_minor(0);
    std::vector<std::pair<uint8_t, uint8_t>> ports;
    // A first_probe of 0 stands for "not seen yet". If no 0x7E command is ever sent it stays 0,
    // and the final comparison fails because no index is below 0.
    size_t first_probe = 0, last_port = 0;
    const auto& cmds = rear->chip.commands();
    for (size_t i = 0; i < cmds.size(); i++) {
        if (cmds[i].sub == 0x7C || cmds[i].sub == 0x7D) {
            ports.emplace_back(cmds[i].sub, cmds[i].reg5);
            last_port = i;
        }
        if (cmds[i].sub == 0x7E && first_probe == 0) {
            first_probe = i;
        }
    }
    // The whole sequence is compared, so an extra, missing or reordered port command fails the
    // test. The 0x7C port has to go 1, 0, 1 and so ends at 1.
    EXPECT_EQ(ports, (std::vector<std::pair<uint8_t, uint8_t>>{
                         {0x7D, 1}, {0x7C, 1}, {0x7C, 0}, {0x7C, 1}}));
    EXPECT_LT(last_port, first_probe);
}

// Holds a factory and not a sensor, so each test builds its own model and no register state passes
// from one case to the next.
struct FoundCase {
    sim::SensorModel (*make)();
    unsigned int minor;
    const char* line;
};

void PrintTo(const FoundCase& c, std::ostream* os) {
    *os << "minor " << c.minor;
}

class SensorFoundTest : public ImgcodecTest, public ::testing::WithParamInterface<FoundCase> {};

TEST_P(SensorFoundTest, LogsTheSensorAndTheCamera) {
    const FoundCase& c = GetParam();
    // The sensor has to be in place before the open, since detection runs there.
    camera(c.minor).fit(c.make());
    load(1);
    const size_t mark = log_mark();
    open_minor(c.minor);
    EXPECT_EQ(log_count(c.line, mark), 1u);
}

const char* const kFoundCaseNames[] = {"Ov7725Rear",   "Ov7725Front",  "Mt9v111Rear",
                                       "Mt9v111Front", "Mt9m112dRear", "Mt9m112dFront"};
// The expected lines are the driver's exact text. The rear MT9M112D line has two spaces before
// "Find" where the others have one, so it must not be tidied to match them.
INSTANTIATE_TEST_SUITE_P(
    Sensors, SensorFoundTest,
    ::testing::Values(
        FoundCase{sim::make_ov7725, 0, "***** Find OV7725 CMOS sensor - Rear Sensor *****\n"},
        FoundCase{sim::make_ov7725, 1, "***** Find OV7725 CMOS sensor - Front Sensor *****\n"},
        FoundCase{sim::make_mt9v111, 0, "***** Find MT9V111 CMOS sensor - Rear Sensor *****\n"},
        FoundCase{sim::make_mt9v111, 1, "***** Find MT9V111 CMOS sensor - Front Sensor *****\n"},
        FoundCase{sim::make_mt9m112d, 0,
                  "*****  Find MT9M112D 1.3M CMOS sensor - Rear Sensor *****\n"},
        FoundCase{sim::make_mt9m112d, 1,
                  "***** Find MT9M112D 1.3M CMOS sensor - Front Sensor *****\n"}),
    [](const auto& info) { return std::string(kFoundCaseNames[info.index]); });

TEST_F(ImgcodecTest, Ov7725GetsItsWholeRegisterImage) {
    load(1);
    open_minor(0);
    const auto& writes = rear->sensor->writes();
    // One write for each register from 0x00 to 0xFE, in ascending order. Once the loop has
    // confirmed that, a register number also serves as an index into `writes`, which the checks
    // below rely on.
    ASSERT_EQ(writes.size(), 255u);
    for (unsigned r = 0; r < 255; r++) {
        EXPECT_EQ(writes[r].reg, r);
    }
    for (const sim::SensorWrite w : std::vector<sim::SensorWrite>{{0x0C, 0xD0},
                                                                  {0x0D, 0x41},
                                                                  {0x0E, 0xD9},
                                                                  {0x11, 0x01},
                                                                  {0x12, 0x00},
                                                                  {0x1A, 0xF0},
                                                                  {0x29, 0xA0},
                                                                  {0x2C, 0xF0}}) {
        EXPECT_EQ(writes[w.reg], w);
    }
    // These 82 registers, 0xAD to 0xFE, all get the same value.
    for (unsigned r = 0xAD; r <= 0xFE; r++) {
        EXPECT_EQ(writes[r].value, 0x41) << r;
    }
    // then the capture format: image format 0x20, JPEG format 0
    const auto& cmds = rear->chip.commands();
    // Finds the last sensor write the chip was told to make (sub-command 0x0C); the commands right
    // after it are the capture format. Index last_iic + 3 is read below, hence the size check for
    // last_iic + 4.
    const size_t last_iic = [&] {
        size_t at = 0;
        for (size_t i = 0; i < cmds.size(); i++) {
            if (cmds[i].sub == 0x0C) {
                at = i;
            }
        }
        return at;
    }();
    ASSERT_GE(cmds.size(), last_iic + 4);
    EXPECT_EQ(cmds[last_iic + 1], (sim::ChipCommand{0x57, 0x09, 0, 0, 0, 0x20}));
    EXPECT_EQ(cmds[last_iic + 2], (sim::ChipCommand{0x57, 0x06, 0, 0, 0, 0}));
    EXPECT_EQ(cmds[last_iic + 3].sub, 0x00); // the firmware version
}

TEST_F(ImgcodecTest, Mt9v111IsWrittenAndReadBackEntryByEntry) {
    front->fit(sim::make_mt9v111());
    load(1);
    const size_t mark = log_mark();
    open_minor(1);
    const std::vector<sim::SensorWrite> table = {
        {0x01, 0x0004}, {0x05, 0x0022}, {0x06, 0x000F}, {0x09, 0x01FF}, {0x07, 0x3002},
        {0x01, 0x0001}, {0x39, 0x0118}, {0x59, 0x01FF}, {0x5A, 0x0265}, {0x5C, 0x211F},
        {0x5D, 0x2725}, {0x37, 0x0080}, {0x01, 0x0004}, {0x06, 0x004C}};
    // Register 0x01 is written twice with 4 before the table starts, which makes 16 writes with
    // the 14 entries. The log lines below account for just one of these two.
    std::vector<sim::SensorWrite> expected = {{0x01, 0x0004}, {0x01, 0x0004}};
    expected.insert(expected.end(), table.begin(), table.end());
    EXPECT_EQ(front->sensor->writes(), expected);

    std::vector<std::string> lines = {"***** Find MT9V111 CMOS sensor - Front Sensor *****\n",
                                      "MT9V111 initialize...\n", "write IIC 16bit 1,4\n",
                                      "read Sensor ID 823a\n"};
    // Each entry must be logged as a write and then as a read of the same value. %x drops leading
    // zeros, so {0x39, 0x0118} appears as "39,118" and then "39 118".
    for (const auto& w : table) {
        lines.push_back(format("write IIC 16bit %x,%x\n", w.reg, w.value));
        lines.push_back(format("IIC read %x %x\n", w.reg, w.value));
    }
    const auto log = log_from(mark);
    auto at = std::find(log.begin(), log.end(), lines[0]);
    ASSERT_NE(at, log.end());
    // Keeps the range built on the next line inside the log when the driver has stopped early.
    ASSERT_GE(static_cast<size_t>(log.end() - at), lines.size());
    EXPECT_EQ(std::vector<std::string>(at, at + lines.size()), lines);
}

// The parameter is the minor number: 0 for the rear camera, 1 for the front one.
class Mt9m112dTest : public ImgcodecTest, public ::testing::WithParamInterface<unsigned int> {};

// Rear and front differ only in page 2 register 0x2E.
TEST_P(Mt9m112dTest, IsInitialisedAtItsAddressWithItsCameraCorrection) {
    const unsigned int minor = GetParam();
    Camera& cam = camera(minor);
    cam.fit(sim::make_mt9m112d());
    load(1);
    const size_t mark = log_mark();
    open_minor(minor);

    const auto& w = cam.sensor->writes();
    // One probe, a table of 62 entries at indexes 1 to 62, and the two writes of the camera
    // correction at 63 and 64.
    ASSERT_EQ(w.size(), 1u + 62u + 2u);
    EXPECT_EQ(w[0], (sim::SensorWrite{0x0F, 0x0000})); // the probe
    // Register 0xF0 selects the page for the writes that follow. Page 0 is selected at indexes 1
    // and 14, page 1 at 15 and page 2 at 33, so an entry moved across one of these would land in
    // another page.
    EXPECT_EQ(w[1], (sim::SensorWrite{0xF0, 0x0000}));
    EXPECT_EQ(w[14], (sim::SensorWrite{0xF0, 0x0000}));
    EXPECT_EQ(w[15], (sim::SensorWrite{0xF0, 0x0001}));
    EXPECT_EQ(w[33], (sim::SensorWrite{0xF0, 0x0002}));
    const std::vector<sim::SensorWrite> rows = {{0x09, 0x00FE}, {0x06, 0x700E}, {0xA1, 0x0280},
                                                {0xA4, 0x01E0}, {0xAA, 0x01E0}, {0x03, 0x291A},
                                                {0x04, 0x02A4}};
    // The search stops at index 62, the end of the table, so the correction that follows cannot
    // satisfy a row. Position within the table is not checked.
    for (const auto& row : rows) {
        EXPECT_NE(std::find(w.begin(), w.begin() + 63, row), w.begin() + 63) << row.reg;
    }
    // The last six writes: four that end the table, then page 2 and register 0x2E. The page has to
    // be selected before 0x2E is written, and only the value of 0x2E depends on the minor.
    EXPECT_EQ(std::vector<sim::SensorWrite>(w.begin() + 59, w.end()),
              (std::vector<sim::SensorWrite>{{0xD2, 0x0080},
                                             {0xCC, 0x0004},
                                             {0xCB, 0x0001},
                                             {0x2F, 0xD100},
                                             {0xF0, 0x0002},
                                             {0x2E, uint16_t(minor ? 0x0C44 : 0x0C32)}}));
    EXPECT_EQ(log_count("MT9M112d initialize...\n", mark), 1u);
    EXPECT_EQ(log_count("read Sensor ID 0\n", mark), 1u);

    // the chip keeps the MT9V111 address: the MT9M112D is never made the chip's sensor
    const auto addr = commands_with(cam.chip, 0x7E);
    ASSERT_FALSE(addr.empty());
    EXPECT_EQ(addr.back().reg5, 0xB8);
    EXPECT_EQ(cam.chip.special_registers(),
              (std::map<uint16_t, uint8_t>{{0xB048, 0x11}, {0xB041, 0x4E}, {0xB042, 0x06}}));
    const auto modes = commands_with(cam.chip, 0x40);
    ASSERT_EQ(modes.size(), 1u);
    EXPECT_EQ(modes[0], (sim::ChipCommand{0x57, 0x40, 1, 0, 2, 0}));
}

INSTANTIATE_TEST_SUITE_P(Cameras, Mt9m112dTest, ::testing::Values(0u, 1u),
                         [](const auto& info) { return info.param ? "Front" : "Rear"; });

struct UnknownCase {
    unsigned int minor;
    // When true, a sensor is fitted whose ID register 0x0B has been changed, so it is present but
    // not recognised; when false, nothing is behind the chip.
    bool ov7725_with_other_version;
    const char* line;
};

void PrintTo(const UnknownCase& c, std::ostream* os) {
    *os << "minor " << c.minor;
}

class UnknownSensorTest : public ImgcodecTest, public ::testing::WithParamInterface<UnknownCase> {};

// A sensor that answers none of the identifications is set up as an MT9M112D.
TEST_P(UnknownSensorTest, IsTakenForAnMt9m112d) {
    const UnknownCase& c = GetParam();
    Camera& cam = camera(c.minor);
    // Starts from an empty chip, so a sensor fitted earlier cannot answer the identification.
    cam.remove_sensor();
    if (c.ov7725_with_other_version) {
        sim::SensorModel ov = sim::make_ov7725();
        ov.set_id_register(0x0B, 0x22);
        cam.fit(ov);
    }
    load(1);
    const size_t mark = log_mark();
    open_minor(c.minor);
    EXPECT_EQ(log_count(c.line, mark), 1u);
    EXPECT_EQ(log_count("MT9M112d initialize...\n", mark), 1u);
    // Counted from the chip's commands because there may be no sensor to record writes. The total
    // of 65 equals that of a real MT9M112D: probe, table and correction, all sent to address 0x90.
    size_t to_mt9m112d = 0;
    for (const auto& cmd : commands_with(cam.chip, 0x0C)) {
        to_mt9m112d += cmd.reg5 == 0x90;
    }
    EXPECT_EQ(to_mt9m112d, 1u + 62u + 2u);
    EXPECT_EQ(cam.chip.special_registers().size(), 3u);
    // The optional is empty in the cases without a sensor, so it is tested before use.
    if (cam.sensor) {
        EXPECT_TRUE(cam.sensor->writes().empty()); // no OV7725 image
    }
}

// Same order as the cases below, since info.index picks the name.
const char* const kUnknownCaseNames[] = {"NoneRear", "NoneFront", "Ov7725WrongVersion"};
INSTANTIATE_TEST_SUITE_P(
    Sensors, UnknownSensorTest,
    ::testing::Values(
        UnknownCase{0, false, "***** Could not find a type of CMOS sensor - Rear Sensor 0*****\n"},
        UnknownCase{1, false, "***** Could not find a type of CMOS sensor - Front Sensor 0*****\n"},
        UnknownCase{0, true, "***** Could not find a type of CMOS sensor - Rear Sensor 0*****\n"}),
    [](const auto& info) { return std::string(kUnknownCaseNames[info.index]); });

} // namespace
} // namespace imgcodec_test
