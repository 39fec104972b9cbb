// One camera of the recorder as the harness sees it: a W99685 model on the
// bus at its chip window, its frame-ready line on a port F pin (an external
// interrupt only as the pin's function, trigger and masks allow), its reset
// line on port F and the sensor behind it.
#pragma once

#include <cstdint>
#include <optional>

#include "w99685/sensor_models.h"
#include "w99685/w99685_model.h"

namespace imgcodec_test {

class Camera : public sim::W99685Host {
public:
    // Attaches to the bus; call after sim_reset() and s3c2410_attach().
    Camera(const char* name, unsigned long phys, unsigned int ready_gpio, unsigned int reset_gpio);
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    uint64_t now_us() const override;
    void frame_ready_after(uint64_t delay_us) override;

    // Puts this sensor behind the chip in place of any other.
    void fit(sim::SensorModel sensor);
    void remove_sensor();

    sim::W99685Model chip{*this};
    std::optional<sim::SensorModel> sensor;
    unsigned resets = 0; // reset pulses seen on the chip's line

private:
    static void raise(void* ctx);
    static void reset_line(void* ctx, unsigned int gpio, int level);
    unsigned int ready_gpio_;
};

} // namespace imgcodec_test
