// CMOS sensors behind a W99685's I2C master: register files that answer the
// identification reads of the OV7725, MT9V111 and MT9M112D and record every
// register written, in order.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace sim {

struct SensorWrite {
    uint8_t reg;
    uint16_t value;
    bool operator==(const SensorWrite&) const = default;
};

class SensorModel {
public:
    // A sensor at the 8-bit bus address `address` (write form) with 8-bit
    // (`wide` false) or 16-bit registers.
    SensorModel(uint8_t address, bool wide) : address_(address), wide_(wide) {}

    uint8_t address() const { return address_; }
    bool wide() const { return wide_; }

    void write(uint8_t reg, uint16_t value);
    uint16_t read(uint8_t reg) const;

    // Register `reg` reads `value`. An identification register also ignores
    // writes; with a gate it reads its value only while the gate register
    // holds the gate value (a page select), else 0.
    void set_register(uint8_t reg, uint16_t value);
    void set_id_register(uint8_t reg, uint16_t value);
    void set_gated_id_register(uint8_t reg, uint16_t value, uint8_t gate_reg, uint16_t gate_value);

    const std::vector<SensorWrite>& writes() const { return writes_; }
    const std::vector<uint8_t>& reads() const { return reads_; }

private:
    struct Gate {
        uint8_t reg;
        uint16_t value;
    };
    uint8_t address_;
    bool wide_;
    std::map<uint8_t, uint16_t> regs_;
    std::map<uint8_t, Gate> gates_;
    std::set<uint8_t> read_only_;
    std::vector<SensorWrite> writes_;
    mutable std::vector<uint8_t> reads_;
};

// The three sensors as fitted: OV7725 at 0x42 (registers 0x0A/0x0B read
// 0x77/0x21), MT9V111 at 0xB8 (0xFF reads 0x823A once 0x01 holds 0x0004),
// MT9M112D at 0x90 (0x00 reads 0x148C once 0x0F holds 0x0000).
SensorModel make_ov7725();
SensorModel make_mt9v111();
SensorModel make_mt9m112d();

} // namespace sim
