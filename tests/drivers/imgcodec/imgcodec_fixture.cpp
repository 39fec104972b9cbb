/*
 * Puts up a simulated board for each test, offers calls that load the module, open its minors,
 * read frames and issue ioctls, and takes the board down again with checks. SetUp opens the module
 * without starting it, so a test can still change sensors or registers before load runs the init.
 * What load and the open calls record in loaded_ and files_ decides what TearDown must undo. The
 * free functions and log helpers copy the simulator's log, chip commands and bus trace into
 * vectors, so that tests can compare whole sequences.
 */
#include "imgcodec_fixture.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "s3c2410.h"

// The kernel's own PWM driver keeps the "timers" clock enabled on the board;
// the fixture holds it the same way through the harness's clock calls.
extern "C" {
struct clk;
struct device;
struct clk* clk_get(struct device* dev, const char* id);
void clk_put(struct clk* clk);
int clk_prepare(struct clk* clk);
void clk_unprepare(struct clk* clk);
int clk_enable(struct clk* clk);
void clk_disable(struct clk* clk);
}

namespace imgcodec_test {

void ImgcodecTest::SetUp() {
    sim_reset();
    s3c2410_attach();
    kernel_timers_ = clk_get(nullptr, "timers");
    ASSERT_EQ(clk_prepare(kernel_timers_), 0);
    ASSERT_EQ(clk_enable(kernel_timers_), 0);
    // The first pin of each camera is its frame-ready line and the second its reset, so the rear
    // chip has GPF0 and GPF2.
    rear = std::make_unique<Camera>("w99685-rear", kRearPhys, S3C2410_GPIO('F', 0),
                                    S3C2410_GPIO('F', 2));
    front = std::make_unique<Camera>("w99685-front", kFrontPhys, S3C2410_GPIO('F', 1),
                                     S3C2410_GPIO('F', 3));
    rear->fit(sim::make_ov7725());
    front->fit(sim::make_ov7725());
    // The lengths differ, so the byte count of a read tells which chip the frame came from.
    rear->chip.set_frame_length(3000);
    front->chip.set_frame_length(5000);
    module_ = sim_module_open(IMGCODEC_MODULE);
}

void ImgcodecTest::signal_at(uint64_t ns) {
    sim_schedule(
        ns, [](void*) { sim_set_signal_pending(true); }, nullptr);
}

void ImgcodecTest::TearDown() {
    sim_set_signal_pending(false);
    for (sim_file* f : files_) {
        EXPECT_EQ(sim_close(f), 0);
    }
    files_.clear();
    // Only a successful load sets loaded_; tests that expect init to fail call it directly and
    // leave nothing to exit.
    if (loaded_) {
        sim_module_exit(module_);
    }
    // The fixture gives up its own clock hold before it asks for leftovers.
    clk_disable(kernel_timers_);
    clk_unprepare(kernel_timers_);
    clk_put(kernel_timers_);
    EXPECT_STREQ(sim_leftovers(), "");
    for (Camera* cam : {rear.get(), front.get()}) {
        EXPECT_EQ(cam->chip.protocol_errors(), std::vector<std::string>{});
    }
    sim_module_close(module_);
}

void ImgcodecTest::load(int device_type) {
    // A failed assertion leaves only this function: loaded_ stays false and the test body goes on.
    ASSERT_EQ(sim_module_param(module_, "device_type", std::to_string(device_type).c_str()), 0);
    ASSERT_EQ(sim_module_init(module_), 0);
    loaded_ = true;
}

sim_file* ImgcodecTest::open_minor(unsigned int minor) {
    int err = 0;
    sim_file* f = sim_open(kMajor, minor, SIM_O_RDWR, &err);
    EXPECT_NE(f, nullptr) << "open of minor " << minor << " failed: " << err;
    if (f) {
        files_.push_back(f);
    }
    return f;
}

int ImgcodecTest::open_error(unsigned int minor) {
    int err = 0;
    sim_file* f = sim_open(kMajor, minor, SIM_O_RDWR, &err);
    if (f) {
        // Kept even though the open was unexpected, so that TearDown still closes it.
        files_.push_back(f);
        ADD_FAILURE() << "open of minor " << minor << " succeeded";
    }
    return err;
}

void ImgcodecTest::close(sim_file* f) {
    // Forgotten first, or TearDown would close the file a second time.
    std::erase(files_, f);
    EXPECT_EQ(sim_close(f), 0);
}

long ImgcodecTest::read_frame(sim_file* f, size_t count, std::vector<uint8_t>* out) {
    auto* buf = static_cast<uint8_t*>(sim_user_alloc(count ? count : 1));
    long n = sim_read(f, buf, count);
    if (out) {
        // Copies all count bytes, not just the n that were read, so callers trim the vector to the
        // frame themselves.
        out->assign(buf, buf + count);
    }
    return n;
}

long ImgcodecTest::ioctl_with(sim_file* f, unsigned int cmd, const std::vector<uint8_t>& arg,
                              bool through_fops) {
    auto* buf = static_cast<uint8_t*>(sim_user_alloc(arg.size()));
    std::memcpy(buf, arg.data(), arg.size());
    auto uarg = reinterpret_cast<unsigned long>(buf);
    return through_fops ? sim_fop_ioctl(f, cmd, uarg) : sim_ioctl(f, cmd, uarg);
}

long ImgcodecTest::test_command(sim_file* f, uint16_t sub) {
    // Low byte first: sub-command 0x0007 is stored as 07 00.
    return ioctl_with(f, kTest, {static_cast<uint8_t>(sub & 0xFF), static_cast<uint8_t>(sub >> 8)});
}

std::vector<std::string> ImgcodecTest::log_from(size_t mark) const {
    std::vector<std::string> lines;
    for (size_t i = mark; i < sim_log_count(); i++) {
        lines.emplace_back(sim_log_text(i));
    }
    return lines;
}

size_t ImgcodecTest::log_count(const std::string& line, size_t mark) const {
    size_t n = 0;
    for (const std::string& l : log_from(mark)) {
        n += l == line;
    }
    return n;
}

std::string format(const char* fmt, ...) {
    char buf[512];
    va_list ap;
    va_start(ap, fmt);
    // Cuts the text at 511 characters, so expected lines must not be longer.
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return buf;
}

std::vector<sim::ChipCommand> commands_with(const sim::W99685Model& chip, uint8_t sub,
                                            uint8_t cmd) {
    std::vector<sim::ChipCommand> out;
    for (const auto& c : chip.commands()) {
        if (c.cmd == cmd && c.sub == sub) {
            out.push_back(c);
        }
    }
    return out;
}

std::vector<RegWrite> trace_writes(unsigned long lo, unsigned long hi, size_t from) {
    std::vector<RegWrite> out;
    for (size_t i = from; i < sim_bus_trace_count(); i++) {
        const sim_bus_access* a = sim_bus_trace_at(i);
        // hi itself is excluded: a range from 0x4C000004 to 0x4C00000C takes in the registers at
        // 04 and 08 but not 0C.
        if (a->op == 'w' && a->phys >= lo && a->phys < hi) {
            out.push_back({a->phys, a->value});
        }
    }
    return out;
}

} // namespace imgcodec_test

namespace imgcodec_test {

std::vector<RegWrite> trace_writes_to(std::initializer_list<unsigned long> regs) {
    std::vector<RegWrite> out;
    for (size_t i = 0; i < sim_bus_trace_count(); i++) {
        const sim_bus_access* a = sim_bus_trace_at(i);
        if (a->op == 'w' && std::find(regs.begin(), regs.end(), a->phys) != regs.end()) {
            out.push_back({a->phys, a->value});
        }
    }
    return out;
}

} // namespace imgcodec_test
