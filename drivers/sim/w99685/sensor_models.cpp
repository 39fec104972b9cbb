/*
 * Each sensor is a map of register values, narrowed by a set of registers that refuse writes and a
 * map of gates that hide a value until another register matches. The factories fill these through
 * the setters.
 */
#include "sensor_models.h"

namespace sim {

void SensorModel::write(uint8_t reg, uint16_t value) {
    if (!wide_) {
        value &= 0xFF;
    }
    if (!read_only_.count(reg)) {
        regs_[reg] = value;
    }
    // Ignored writes are logged too, with the value as masked: 0x1234 sent to an 8-bit sensor
    // appears as 0x34.
    writes_.push_back({reg, value});
}

uint16_t SensorModel::read(uint8_t reg) const {
    reads_.push_back(reg);
    if (auto gate = gates_.find(reg); gate != gates_.end()) {
        auto held = regs_.find(gate->second.reg);
        if (held == regs_.end() || held->second != gate->second.value) {
            return 0;
        }
    }
    auto it = regs_.find(reg);
    return it == regs_.end() ? 0 : it->second;
}

void SensorModel::set_register(uint8_t reg, uint16_t value) {
    regs_[reg] = value;
    // Drops any earlier gate or write protection, so the other two setters call down to here first
    // and add their restriction afterwards.
    gates_.erase(reg);
    read_only_.erase(reg);
}

void SensorModel::set_id_register(uint8_t reg, uint16_t value) {
    set_register(reg, value);
    read_only_.insert(reg);
}

void SensorModel::set_gated_id_register(uint8_t reg, uint16_t value, uint8_t gate_reg,
                                        uint16_t gate_value) {
    set_id_register(reg, value);
    gates_[reg] = {gate_reg, gate_value};
}

SensorModel make_ov7725() {
    SensorModel s(0x42, false);
    s.set_id_register(0x0A, 0x77);
    s.set_id_register(0x0B, 0x21);
    return s;
}

SensorModel make_mt9v111() {
    SensorModel s(0xB8, true);
    s.set_register(0x01, 0x0001);
    s.set_gated_id_register(0xFF, 0x823A, 0x01, 0x0004);
    return s;
}

SensorModel make_mt9m112d() {
    SensorModel s(0x90, true);
    s.set_register(0x0F, 0x0002);
    s.set_gated_id_register(0x00, 0x148C, 0x0F, 0x0000);
    return s;
}

} // namespace sim
