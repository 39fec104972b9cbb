/*
 * Connects a chip model to the simulated bus and pins. Bus accesses in the chip's window go to the
 * model, a high reset line resets it, and a frame the model announces becomes a low pulse on the
 * ready pin, at once or through a scheduled callback. The bus, the pin listener and the scheduler
 * all hold a raw pointer to the Camera, so it must stay in place while they can call it.
 */
#include "camera.h"

#include "s3c2410.h"
#include "sim.h"

namespace imgcodec_test {

namespace {

bool bus_read(void* ctx, uint32_t offset, unsigned int width, uint32_t* value) {
    // The chip is read in bytes only, while writes may also be 16 bits wide; other widths are
    // refused with false.
    if (width != 1) {
        return false;
    }
    *value = static_cast<Camera*>(ctx)->chip.read8(offset);
    return true;
}

bool bus_write(void* ctx, uint32_t offset, unsigned int width, uint32_t value) {
    auto& chip = static_cast<Camera*>(ctx)->chip;
    if (width == 1) {
        chip.write8(offset, static_cast<uint8_t>(value));
        return true;
    }
    if (width == 2) {
        chip.write16(offset, static_cast<uint16_t>(value));
        return true;
    }
    return false;
}

const sim_bus_ops kChipOps = {bus_read, bus_write};

} // namespace

Camera::Camera(const char* name, unsigned long phys, unsigned int ready_gpio,
               unsigned int reset_gpio)
    : ready_gpio_(ready_gpio) {
    sim_bus_add(name, phys, 256, &kChipOps, this);
    s3c2410_pin_listen(reset_gpio, reset_line, this);
}

uint64_t Camera::now_us() const {
    return sim_now_ns() / 1000;
}

void Camera::frame_ready_after(uint64_t delay_us) {
    if (delay_us == 0) {
        raise(this);
        return;
    }
    sim_schedule(sim_now_ns() + delay_us * 1000, raise, this);
}

// The chip pulses its frame-ready line low.
void Camera::raise(void* ctx) {
    auto* cam = static_cast<Camera*>(ctx);
    s3c2410_pin_drive(cam->ready_gpio_, 0);
    s3c2410_pin_drive(cam->ready_gpio_, 1);
}

// The chip is held in reset while its line is high.
void Camera::reset_line(void* ctx, unsigned int, int level) {
    auto* cam = static_cast<Camera*>(ctx);
    if (level) {
        cam->resets++;
        cam->chip.reset();
    }
}

void Camera::fit(sim::SensorModel s) {
    // Detached first, because emplace destroys the previous sensor.
    chip.detach_all();
    sensor.emplace(std::move(s));
    chip.attach(*sensor);
}

void Camera::remove_sensor() {
    chip.detach_all();
    sensor.reset();
}

} // namespace imgcodec_test
