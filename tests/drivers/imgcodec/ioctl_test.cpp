// The test and maintenance commands: each does its work and answers -ENOTTY.
#include "imgcodec_fixture.h"

#include <ostream>

#include <cerrno>

namespace imgcodec_test {
namespace {

using Commands = std::vector<sim::ChipCommand>;

// Returns what was appended after mark, a size taken earlier from the same list. An unchanged list
// gives an empty result, which is how cases expect no commands.
Commands commands_since(const sim::W99685Model& chip, size_t mark) {
    return Commands(chip.commands().begin() + static_cast<long>(mark), chip.commands().end());
}

std::vector<sim::SensorWrite> writes_since(const sim::SensorModel& s, size_t mark) {
    return {s.writes().begin() + static_cast<long>(mark), s.writes().end()};
}

struct SubCommandCase {
    uint16_t sub;
    Commands commands;
    std::vector<std::string> log;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// the type it prints.
void PrintTo(const SubCommandCase& c, std::ostream* os) {
    *os << "sub-command " << c.sub;
}

class TestSubCommandTest : public ImgcodecTest,
                           public ::testing::WithParamInterface<SubCommandCase> {};

TEST_P(TestSubCommandTest, SendsItsCommandsAndAnswersNotATypewriter) {
    const SubCommandCase& c = GetParam();
    load(1);
    sim_file* f = open_minor(0);
    // Both marks come after the open, so that commands and lines from load and open are not
    // counted against the sub-command.
    const size_t mark = rear->chip.commands().size();
    const size_t log_at = log_mark();
    EXPECT_EQ(test_command(f, c.sub), -ENOTTY);
    EXPECT_EQ(commands_since(rear->chip, mark), c.commands);
    EXPECT_EQ(log_from(log_at), c.log);
}

// Matched to the cases below by position, so a case added or moved there needs the same change
// here; the names must also stay unique.
const char* const kSubCommandNames[] = {"None",    "FirmwareVersion", "Capture", "SensorId",
                                        "Preview", "LcdBack",         "Unknown", "HighByteSet"};
// Each command lists cmd, sub and then reg2 to reg5. Sub-command 0x0101 has the low byte of
// sub-command 1 but must do nothing, which shows that the driver compares all 16 bits.
// Sub-commands 7 and 9 to 12 are absent because tests of their own cover them.
INSTANTIATE_TEST_SUITE_P(
    SubCommands, TestSubCommandTest,
    ::testing::Values(
        SubCommandCase{0, {}, {}},
        SubCommandCase{1,
                       {{0x57, 0x00, 0, 0, 0, 0}, {0x57, 0x0A, 0, 0, 0, 0}},
                       {"w99685_ioctl: \n drv result : Firmware version major 1,minor 26\n",
                        "GetImageFormat: format 20\n"}},
        SubCommandCase{2, {{0x57, 0x40, 1, 0, 2, 0}, {0x57, 0x43, 1, 0, 0, 0}}, {}},
        SubCommandCase{3, {{0x57, 0x7E, 0, 0, 1, 0x42}, {0x57, 0x0D, 0, 0, 0x0A, 0x42}}, {}},
        SubCommandCase{6,
                       {{0x57, 0x58, 0, 0, 0, 0},
                        {0x57, 0x40, 1, 0, 2, 0},
                        {0x57, 0x50, 0, 0, 0, 1},
                        {0x57, 0x51, 0, 0, 0, 1},
                        {0x57, 0x52, 161, 0, 128, 0},
                        {0x57, 0x53, 0, 0, 0, 0},
                        {0x57, 0x54, 160, 0, 128, 0},
                        {0x57, 0x58, 0, 0, 0, 1}},
                       {}},
        SubCommandCase{8, {{0x57, 0x57, 0, 0, 0, 1}}, {}}, SubCommandCase{13, {}, {}},
        SubCommandCase{0x0101, {}, {}}),
    [](const auto& info) { return std::string(kSubCommandNames[info.index]); });

TEST_F(ImgcodecTest, LcdFillSendsGreenThroughTheBypass) {
    load(1);
    sim_file* f = open_minor(0);
    const size_t mark = rear->chip.commands().size();
    EXPECT_EQ(test_command(f, 7), -ENOTTY);
    EXPECT_EQ(commands_since(rear->chip, mark),
              (Commands{{0x57, 0x58, 0, 0, 0, 0}, {0x57, 0x57, 0, 0, 0, 0}}));
    // 0x07E0 is 63 shifted left by 5, the full six green bits of an RGB565 pixel with red and blue
    // at zero. Port 0x02 takes data, and the exact count also catches a fill that stops early or
    // runs over.
    EXPECT_EQ(rear->chip.lcd_writes(),
              std::vector<sim::LcdWrite>(76800, sim::LcdWrite{0x02, 0x07E0}));
}

// The bypass refuses a null buffer and a negative length, sends nothing for
// 0, and sends an odd length's last byte not at all (it has no partner).
TEST_F(ImgcodecTest, LcdBypassTakesOnlyWholeWordsOfAValidBuffer) {
    struct Case {
        const char* name;
        int buffer; // 0: null
        int length;
        int result;
        std::vector<sim::LcdWrite> writes;
    };
    // The probe's buffer holds 0x11 to 0x66, and each pair goes out low byte first, so 0x11, 0x22
    // becomes 0x2211. Length 5 gives two words and leaves 0x55 unsent; length 6 adds 0x6655.
    const Case cases[] = {
        {"null buffer", 0, 4, -1, {}},
        {"length 0", 1, 0, 0, {}},
        {"negative length", 1, -2, -1, {}},
        {"odd length", 1, 5, 0, {{0x02, 0x2211}, {0x02, 0x4433}}},
        {"even length", 1, 6, 0, {{0x02, 0x2211}, {0x02, 0x4433}, {0x02, 0x6655}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh board, because the checks below expect lcd_writes and the log to
        // hold this case alone. load is not called: the probe brings its own copy of the command
        // code.
        TearDown();
        SetUp();
        sim_module* probe = sim_module_open(LCD_PROBE_MODULE);
        ASSERT_EQ(sim_module_param(probe, "bypass_case", std::to_string(c.buffer).c_str()), 0);
        ASSERT_EQ(sim_module_param(probe, "bypass_len", std::to_string(c.length).c_str()), 0);
        ASSERT_EQ(sim_module_init(probe), 0);
        EXPECT_EQ(log_count(format("bypass %d\n", c.result)), 1u);
        EXPECT_EQ(rear->chip.lcd_writes(), c.writes);
        sim_module_exit(probe);
        sim_module_close(probe);
    }
}

TEST_F(ImgcodecTest, LcdRegisterWriteGoesThroughTheIndexAndDataPorts) {
    load(1);
    sim_file* f = open_minor(1);
    EXPECT_EQ(test_command(f, 9), -ENOTTY);
    // The register number goes to index port 0x00 first and the value to data port 0x02 second;
    // the order matters because the index selects where the data lands.
    EXPECT_EQ(front->chip.lcd_writes(),
              (std::vector<sim::LcdWrite>{{0x00, 0x0015}, {0x02, 0xA05D}}));
}

TEST_F(ImgcodecTest, SensorIdTestReadsTheMt9v111Through16BitAccess) {
    front->fit(sim::make_mt9v111());
    load(1);
    sim_file* f = open_minor(1);
    const size_t mark = front->chip.commands().size();
    EXPECT_EQ(test_command(f, 3), -ENOTTY);
    EXPECT_EQ(commands_since(front->chip, mark), (Commands{{0x57, 0x0D, 0, 0, 0xFF, 0xB8}}));
}

struct SetCase {
    uint16_t sub;
    size_t entries;
    bool matrix_block; // registers 0x90 to 0x9A
};

void PrintTo(const SetCase& c, std::ostream* os) {
    *os << "sub-command " << c.sub;
}

class OvSetTest : public ImgcodecTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(OvSetTest, WritesItsTableToTheOv7725) {
    const SetCase& c = GetParam();
    load(1);
    sim_file* f = open_minor(0);
    const size_t mark = rear->sensor->writes().size();
    EXPECT_EQ(test_command(f, c.sub), -ENOTTY);
    const auto w = writes_since(*rear->sensor, mark);
    // Fatal, because the checks below index w and would read past the end of a short list.
    ASSERT_EQ(w.size(), c.entries);
    EXPECT_EQ(w[0], (sim::SensorWrite{0x12, 0x80}));
    EXPECT_EQ(w[1], (sim::SensorWrite{0x3D, 0x00}));
    EXPECT_EQ(w.back(), (sim::SensorWrite{0x0E, 0xD9}));
    // The gamma run is found by its first pair. If that is missing, the distance to the end is 0
    // and the assertion stops the test before gamma[15] is read; otherwise the 16 entries must
    // cover 0x7E to 0x8D without a gap.
    auto gamma = std::find(w.begin(), w.end(), sim::SensorWrite{0x7E, 0x07});
    ASSERT_GE(w.end() - gamma, 16);
    for (unsigned k = 0; k < 16; k++) {
        EXPECT_EQ(gamma[k].reg, 0x7E + k);
    }
    EXPECT_EQ(gamma[1].value, 0x12);
    EXPECT_EQ(gamma[2].value, 0x28);
    EXPECT_EQ(gamma[14].value, 0xE4);
    EXPECT_EQ(gamma[15].value, 0x25);
    size_t matrix = 0;
    for (const auto& e : w) {
        // Adds 1 for each register in the range; 0x90 to 0x9A are 11 registers, hence the 11
        // expected below.
        matrix += e.reg >= 0x90 && e.reg <= 0x9A;
    }
    EXPECT_EQ(matrix, c.matrix_block ? 11u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Sets, OvSetTest,
                         ::testing::Values(SetCase{10, 49, true}, SetCase{11, 36, false},
                                           SetCase{12, 48, true}),
                         [](const auto& info) { return "Set" + std::to_string(info.index + 1); });

struct IicCase {
    sim::SensorModel (*make)();
    unsigned int cmd;
    std::vector<uint8_t> arg; // iic_cmd: register, pad, data low, data high
    Commands commands;
    std::vector<sim::SensorWrite> writes;
    std::vector<std::string> log;
};

void PrintTo(const IicCase& c, std::ostream* os) {
    *os << "ioctl " << c.cmd;
}

class IicTest : public ImgcodecTest, public ::testing::WithParamInterface<IicCase> {};

// Command 2 goes to the driver's ioctl directly: the kernel answers it first.
TEST_P(IicTest, ReachesTheSensorByItsTypesPath) {
    const IicCase& c = GetParam();
    rear->fit(c.make());
    load(1);
    sim_file* f = open_minor(0);
    const size_t mark = rear->chip.commands().size();
    const size_t writes = rear->sensor->writes().size();
    const size_t log_at = log_mark();
    EXPECT_EQ(ioctl_with(f, c.cmd, c.arg, true), -ENOTTY);
    EXPECT_EQ(commands_since(rear->chip, mark), c.commands);
    // The commands show what the chip was asked to send and the writes what the sensor accepted;
    // the two differ when the address is not the fitted sensor's.
    EXPECT_EQ(writes_since(*rear->sensor, writes), c.writes);
    EXPECT_EQ(log_from(log_at), c.log);
}

// The two commands expected before an I2C ioctl that takes the OV7725 path; the 16-bit path has a
// single 0x7F with 0xF1 instead.
const Commands kOvSelect = {{0x57, 0x7E, 0, 0, 1, 0x42}, {0x57, 0x7F, 0, 0, 0, 0xE3}};
// Register 0x12 with value 0x3480, low byte first. The pad byte is nonzero, so a driver that took
// it for data or part of the register number would show up in the log or the commands.
const std::vector<uint8_t> kWriteArg = {0x12, 0xAA, 0x80, 0x34};

Commands with(Commands a, const Commands& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const char* const kIicNames[] = {"WriteOv7725", "WriteMt9v111", "WriteMt9m112dAsOv7725",
                                 "ReadOv7725",  "ReadMt9v111",  "ReadMt9m112dAsMt9v111"};
// The OV7725 path sends only the low byte 0x80, in reg3; the 16-bit path sends 0x80 in reg2 and
// 0x34 in reg3. For the MT9M112D a write goes to address 0x42 and no sensor write results, while a
// read goes to 0xB8. The 0x55 bytes in the OV7725 read are filler that must not come back as the
// value.
INSTANTIATE_TEST_SUITE_P(
    Sensors, IicTest,
    ::testing::Values(IicCase{sim::make_ov7725,
                              kIicWrite,
                              kWriteArg,
                              with(kOvSelect, {{0x57, 0x0C, 0, 0x80, 0x12, 0x42}}),
                              {{0x12, 0x80}},
                              {"w99685_ioctl: iic wirte 12,3480\n"}},
                      IicCase{sim::make_mt9v111,
                              kIicWrite,
                              kWriteArg,
                              {{0x57, 0x7F, 0, 0, 0, 0xF1}, {0x57, 0x0C, 0x80, 0x34, 0x12, 0xB8}},
                              {{0x12, 0x3480}},
                              {"w99685_ioctl: iic wirte 12,3480\n", "write IIC 16bit 12,3480\n"}},
                      IicCase{sim::make_mt9m112d,
                              kIicWrite,
                              kWriteArg,
                              with(kOvSelect, {{0x57, 0x0C, 0, 0x80, 0x12, 0x42}}),
                              {},
                              {"w99685_ioctl: iic wirte 12,3480\n"}},
                      IicCase{sim::make_ov7725,
                              kIicRead,
                              {0x0A, 0, 0x55, 0x55},
                              with(kOvSelect, {{0x57, 0x0D, 0, 0, 0x0A, 0x42}}),
                              {},
                              {"read value 0x77\n"}},
                      IicCase{sim::make_mt9v111,
                              kIicRead,
                              {0xFF, 0, 0, 0},
                              {{0x57, 0x7F, 0, 0, 0, 0xF1}, {0x57, 0x0D, 0, 0, 0xFF, 0xB8}},
                              {},
                              {"read value 823a\n"}},
                      IicCase{sim::make_mt9m112d,
                              kIicRead,
                              {0x00, 0, 0, 0},
                              {{0x57, 0x7F, 0, 0, 0, 0xF1}, {0x57, 0x0D, 0, 0, 0x00, 0xB8}},
                              {},
                              {"read value 0000\n"}}),
    [](const auto& info) { return std::string(kIicNames[info.index]); });

// An argument that cannot be read counts as zeros.
TEST_F(ImgcodecTest, UnreadableArgumentsReadAsZero) {
    load(1);
    sim_file* f = open_minor(0);
    const auto bad = reinterpret_cast<unsigned long>(sim_user_unmapped());
    size_t mark = rear->chip.commands().size();
    EXPECT_EQ(sim_ioctl(f, kTest, bad), -ENOTTY); // sub-command 0: nothing
    EXPECT_EQ(sim_ioctl(f, kIicRead, bad), -ENOTTY);
    EXPECT_EQ(sim_ioctl(f, kSetQp, bad), -ENOTTY);
    // The list covers all three calls: sub-command 0 adds nothing, the read asks for register 0
    // and the quality command sends index 0.
    EXPECT_EQ(commands_since(rear->chip, mark),
              with(kOvSelect, {{0x57, 0x0D, 0, 0, 0x00, 0x42}, {0x57, 0x0E, 0, 0, 0, 0}}));
    EXPECT_EQ(log_count("w99685_ioctl: Encoding QP set 0\n"), 1u);
}

TEST_F(ImgcodecTest, CommandsWithoutWorkOnlyAnswerNotATypewriter) {
    load(1);
    sim_file* f = open_minor(0);
    const size_t mark = rear->chip.commands().size();
    const size_t log_at = log_mark();
    // 0 and 10 lie just outside the commands 1 to 9, while kNop lies inside that range but has no
    // work.
    for (unsigned int cmd : {0u, static_cast<unsigned int>(kNop), 10u, 0x4B00u}) {
        EXPECT_EQ(sim_ioctl(f, cmd, 0), -ENOTTY) << cmd;
    }
    EXPECT_EQ(rear->chip.commands().size(), mark);
    EXPECT_TRUE(log_from(log_at).empty());
}

// mega says whether the scaler table must reach the sensor; sent is the index the chip must get in
// reg5.
struct QpCase {
    uint8_t index;
    bool mega;
    uint8_t sent;
};

void PrintTo(const QpCase& c, std::ostream* os) {
    *os << "index " << int(c.index);
}

class QpTest : public ImgcodecTest, public ::testing::WithParamInterface<QpCase> {};

// The MT9M112D switches to its scaler for 3 and 4; 5 is sent as 4.
TEST_P(QpTest, Mt9m112dQualityIndex) {
    const QpCase& c = GetParam();
    rear->fit(sim::make_mt9m112d());
    load(1);
    sim_file* f = open_minor(0);
    const size_t writes = rear->sensor->writes().size();
    const size_t log_at = log_mark();
    EXPECT_EQ(ioctl_with(f, kSetQp, {c.index}), -ENOTTY);
    // Compared in order, because register 0xF0 is written more than once with different values
    // between the others.
    const std::vector<sim::SensorWrite> mega = {{0xF0, 0x0002}, {0xD2, 0x00FF}, {0xCC, 0x0004},
                                                {0xCB, 0x0001}, {0xF0, 0x0002}, {0xF0, 0x0001},
                                                {0xA1, 0x0280}, {0xA4, 0x01E0}};
    EXPECT_EQ(writes_since(*rear->sensor, writes), c.mega ? mega : std::vector<sim::SensorWrite>{});
    const auto log = log_from(log_at);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), format("w99685_ioctl: Encoding QP set %d\n", c.index));
    EXPECT_EQ(log_count("!!!!!!!!!!!!! Use Scaler... !!!!!!!!!!!!!!!!!\n", log_at),
              c.mega ? 1u : 0u);
    EXPECT_EQ(rear->chip.commands().back(), (sim::ChipCommand{0x57, 0x0E, 0, 0, 0, c.sent}));
}

// 2 and 5 bracket the scaler range. Index 5 goes out as 4 yet writes no scaler table, so the
// choice of the scaler follows the given index, not the sent one.
INSTANTIATE_TEST_SUITE_P(Indexes, QpTest,
                         ::testing::Values(QpCase{2, false, 2}, QpCase{3, true, 3},
                                           QpCase{4, true, 4}, QpCase{5, false, 4}),
                         [](const auto& info) {
                             return "Index" + std::to_string(info.param.index);
                         });

TEST_F(ImgcodecTest, OtherSensorsSendTheQualityIndexAsGiven) {
    load(1);
    sim_file* f = open_minor(0);
    const size_t writes = rear->sensor->writes().size();
    EXPECT_EQ(ioctl_with(f, kSetQp, {5}), -ENOTTY);
    EXPECT_EQ(rear->sensor->writes().size(), writes);
    EXPECT_EQ(rear->chip.commands().back(), (sim::ChipCommand{0x57, 0x0E, 0, 0, 0, 5}));
}

// size_lines serves only as a switch between the full list of size lines and none, while
// too_large_lines is compared as a count.
struct SweepCase {
    uint32_t length;
    size_t size_lines;
    size_t too_large_lines;
};

void PrintTo(const SweepCase& c, std::ostream* os) {
    *os << "frame length " << c.length;
}

class SweepTest : public ImgcodecTest, public ::testing::WithParamInterface<SweepCase> {};

// 128 snapshots, one per OV7725 register 0x15 value with bit 5 clear.
TEST_P(SweepTest, CapturesOnceForEachValueAndGoesOn) {
    const SweepCase& c = GetParam();
    rear->chip.set_frame_length(c.length);
    load(1);
    sim_file* f = open_minor(0);
    const size_t mark = rear->chip.commands().size();
    const size_t writes = rear->sensor->writes().size();
    const size_t log_at = log_mark();
    const uint64_t start = sim_now_ns();
    EXPECT_EQ(sim_ioctl(f, kCaptureSweep, 0), -ENOTTY);
    // 128 values at no less than 62 ms each make 7936 ms of simulated time. The ull factor keeps
    // the nanosecond product in 64 bits, since it does not fit in 32.
    EXPECT_GE(sim_now_ns() - start, 128 * 62 * 1000000ull);

    // Each fetch comes 100 us after its snapshot, inside the frame time: it
    // gets the previous capture's frame, and the first one none.
    EXPECT_EQ(rear->chip.early_fetches(), 128u);
    std::vector<sim::SensorWrite> sensor;
    std::vector<std::string> sizes;
    // Skipping values with bit 5 set leaves four runs of 32: 0x00 to 0x1F, 0x40 to 0x5F, 0x80 to
    // 0x9F and 0xC0 to 0xDF. Each of these 128 values costs four sensor writes, with 0x15 last.
    for (unsigned v = 0; v < 256; v++) {
        if (v & 0x20) {
            continue;
        }
        sensor.insert(sensor.end(),
                      {{0x12, 0x80}, {0x12, 0x00}, {0x0D, 0x01}, {0x15, static_cast<uint16_t>(v)}});
        // The fetch for value 0 finds no frame, so it logs no size and 127 lines remain. The
        // number printed is the register value, not the frame length.
        if (v > 0) {
            sizes.push_back(format("SingleCaptureCommand: size %d 0x15 register value \n", v));
        }
    }
    EXPECT_EQ(writes_since(*rear->sensor, writes), sensor);
    const auto log = log_from(log_at);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "SingleCaptureCommand: single capture test 2\n");
    std::vector<std::string> size_lines;
    for (const auto& l : log) {
        if (l.find(" 0x15 register value") != std::string::npos) {
            size_lines.push_back(l);
        }
    }
    EXPECT_EQ(size_lines, c.size_lines ? sizes : std::vector<std::string>{});
    EXPECT_EQ(log_count(format("SingleCapture: frame too large %u\n", c.length), log_at),
              c.too_large_lines);
    // SnapShot, not FastSnapShot: reg2 0
    const auto snaps = commands_with(rear->chip, 0x43);
    // commands_with looks at the whole history, so the last 128 entries are taken to leave out any
    // snapshots from before the sweep.
    EXPECT_EQ(std::vector<sim::ChipCommand>(snaps.end() - 128, snaps.end()),
              Commands(128, {0x57, 0x43, 0, 0, 0, 0}));
    EXPECT_EQ(commands_since(rear->chip, mark).back(), (sim::ChipCommand{0x57, 0x58, 0, 0, 0, 1}));
}

// A length of 0 yields neither kind of line. 409601 is one byte over the limit, and its 127
// refusals again leave out the first fetch.
INSTANTIATE_TEST_SUITE_P(Frames, SweepTest,
                         ::testing::Values(SweepCase{3000, 127, 0}, SweepCase{0, 0, 0},
                                           SweepCase{kFrameMax + 1, 0, 127}),
                         [](const auto& info) {
                             return std::string(info.index == 0   ? "Frames"
                                                : info.index == 1 ? "Empty"
                                                                  : "TooLarge");
                         });

TEST_F(ImgcodecTest, SweepTalksToTheOv7725AddressWhateverIsFitted) {
    front->fit(sim::make_mt9v111());
    load(1);
    sim_file* f = open_minor(1);
    const size_t writes = front->sensor->writes().size();
    // This mark counts 0x0C commands only, so it is an index into the filtered list and not into
    // commands().
    const size_t mark = commands_with(front->chip, 0x0C).size();
    EXPECT_EQ(sim_ioctl(f, kCaptureSweep, 0), -ENOTTY);
    const auto iic = commands_with(front->chip, 0x0C);
    ASSERT_EQ(iic.size() - mark, 4u * 128u);
    for (size_t i = mark; i < iic.size(); i++) {
        EXPECT_EQ(iic[i].reg5, 0x42);
    }
    EXPECT_EQ(front->sensor->writes().size(), writes);
}

TEST_F(ImgcodecTest, ReadAfterTheSweepWaitsForAFreshInterrupt) {
    load(1);
    sim_file* f = open_minor(0);
    EXPECT_EQ(sim_ioctl(f, kCaptureSweep, 0), -ENOTTY);
    sim_advance_ns(100000000); // the last snapshot's interrupt
    // Interrupt 16 is the rear chip's EINT0. All 128 snapshots must be accounted for here, or a
    // late one could wake the read below and pass for its own.
    ASSERT_EQ(sim_irq_handled(16), 128u);
    const uint64_t start = sim_now_ns();
    std::vector<uint8_t> bytes;
    ASSERT_EQ(read_frame(f, kFrameMax, &bytes), 3000);
    EXPECT_EQ(sim_irq_handled(16), 129u);
    // A driver that still held the sweep's ready state would return at once; the 129th interrupt
    // and at least 30 ms show that the read made its own capture.
    EXPECT_GE(sim_now_ns() - start, 30000000u);
    bytes.resize(3000);
    EXPECT_EQ(bytes, sim::W99685Model::frame_bytes(3000, 129));
}

} // namespace
} // namespace imgcodec_test
