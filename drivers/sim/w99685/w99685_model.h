// W99685 codec chip as its host sees it through its 256-byte window: the
// firmware download, the command registers with their busy and block-ready
// status, the 0x57 and 0x58 command sets, JPEG frames in 512-byte blocks,
// captures that take a frame time, the frame-ready line pulsed when one is
// done (a frame fetched before then is the previous one), the I2C bridge,
// the DMA and special-register test protocols and the LCD bypass ports.
//
// Every access the driver makes that the chip would not accept (a command
// while busy, a data byte outside a transfer, a block taken before the
// status said it was ready, a wrong access width) is kept in
// protocol_errors(); tests expect it empty.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sensor_models.h"

namespace sim {

// What the chip needs from the simulated board around it.
class W99685Host {
public:
    virtual ~W99685Host() = default;
    virtual uint64_t now_us() const = 0;
    // Pulls the chip's frame-ready line delay_us from now; 0 means inside
    // the register write that started the capture.
    virtual void frame_ready_after(uint64_t delay_us) = 0;
};

struct ChipCommand {
    uint8_t cmd;
    uint8_t sub;
    uint8_t reg2;
    uint8_t reg3;
    uint8_t reg4;
    uint8_t reg5;
    bool operator==(const ChipCommand&) const = default;
};

struct LcdWrite {
    uint8_t port; // 0x00 index, 0x02 data
    uint16_t value;
    bool operator==(const LcdWrite&) const = default;
};

class W99685Model {
public:
    enum class Stage { PoweredUp, Download, Booting, Running };

    static constexpr uint8_t kStatusIdle = 0x50;
    static constexpr uint8_t kStatusBusy = 0xD0;
    static constexpr uint8_t kStatusBlock = 0x58;
    static constexpr uint32_t kBlock = 512;

    explicit W99685Model(W99685Host& host) : host_(host) {}

    // Host bus, offsets within the window.
    uint8_t read8(uint32_t offset);
    void write8(uint32_t offset, uint8_t value);
    void write16(uint32_t offset, uint16_t value);

    // The reset line: back to waiting for a firmware download.
    void reset();
    void attach(SensorModel& sensor) { sensors_.push_back(&sensor); }
    void detach_all() { sensors_.clear(); }

    // Test settings.
    void set_frame_length(uint32_t length) { frame_length_ = length; }
    void set_boot_time_us(std::optional<uint64_t> us) { boot_us_ = us; } // nullopt: never
    // The frame time: a snapshot's frame is ready, and the line pulses, this
    // long after the command. nullopt: the frame is ready after kFrameTimeUs
    // but the line never pulses.
    void set_frame_ready_delay_us(std::optional<uint64_t> us) { irq_delay_us_ = us; }
    static constexpr uint64_t kFrameTimeUs = 30000;
    void set_busy_reads(uint32_t reads) { busy_reads_ = reads; }
    // Hangs (reads busy and ignores commands) for the next `reads` status
    // reads, once `after_commands` more commands have been taken.
    void hang(uint64_t reads, uint32_t after_commands = 0);
    static constexpr uint64_t kForever = UINT64_MAX;
    // Blocks of a transfer after its first `blocks` never become ready
    // (nullopt: all do).
    void stall_after_blocks(std::optional<uint32_t> blocks) { stall_after_ = blocks; }
    // Flips a byte of every DMA read-back at this offset.
    void corrupt_dma_byte(std::optional<uint32_t> offset) { dma_corrupt_ = offset; }

    // Observations.
    Stage stage() const { return stage_; }
    const std::vector<uint8_t>& firmware() const { return firmware_; }
    unsigned downloads() const { return downloads_; }
    const std::vector<ChipCommand>& commands() const { return commands_; }
    uint64_t status_reads() const { return status_reads_; }
    uint64_t data_reads() const { return data_reads_; }
    unsigned captures() const { return captures_; }
    // Frame fetches while a capture was in progress (they got the previous frame).
    unsigned early_fetches() const { return early_fetches_; }
    const std::vector<LcdWrite>& lcd_writes() const { return lcd_writes_; }
    const std::map<uint16_t, uint8_t>& special_registers() const { return special_; }
    const std::vector<std::string>& protocol_errors() const { return errors_; }

    // The bytes of the frame a capture with sequence number `seq` holds:
    // a JPEG start marker, a pattern that depends on seq, an end marker.
    static std::vector<uint8_t> frame_bytes(uint32_t length, unsigned seq);

private:
    enum class Transfer { None, ToHost, FromHost };

    void error(const std::string& what);
    bool entry_sequence(uint32_t offset, uint8_t value);
    void download_write(uint32_t offset, uint8_t value);
    uint8_t status();
    void settle_captures();
    void command(uint8_t cmd);
    void camera_command(const ChipCommand& c);
    void special_command(const ChipCommand& c);
    void i2c(const ChipCommand& c, bool read);
    void start_transfer(Transfer direction, std::vector<uint8_t> data, uint32_t bytes);
    uint8_t data_read();
    void data_write(uint8_t value);

    W99685Host& host_;
    std::vector<SensorModel*> sensors_;
    Stage stage_ = Stage::PoweredUp;
    size_t entry_pos_ = 0;
    size_t end_pos_ = 0;
    uint8_t group_[4] = {};
    unsigned group_mask_ = 0;
    uint64_t boot_start_ = 0;
    std::vector<uint8_t> firmware_;
    unsigned downloads_ = 0;

    uint8_t regs_[256] = {};
    static constexpr uint8_t kFirmwareMajor = 1;
    static constexpr uint8_t kFirmwareMinor = 0x26;
    uint8_t image_format_ = 0;
    uint32_t frame_length_ = 0;
    unsigned captures_ = 0;  // snapshots taken
    unsigned completed_ = 0; // the last capture whose frame is ready
    std::vector<std::pair<unsigned, uint64_t>> in_progress_; // capture, ready at (us)
    unsigned early_fetches_ = 0;
    std::optional<uint64_t> boot_us_ = 50000;
    std::optional<uint64_t> irq_delay_us_ = kFrameTimeUs;
    uint32_t busy_reads_ = 0;
    uint32_t busy_left_ = 0;
    uint64_t hang_reads_ = 0;
    uint64_t pending_hang_ = 0;
    std::optional<uint32_t> hang_after_;
    std::optional<uint32_t> stall_after_;
    std::optional<uint32_t> dma_corrupt_;

    Transfer transfer_ = Transfer::None;
    std::vector<uint8_t> out_;
    uint32_t pos_ = 0;
    uint32_t length_ = 0;
    bool block_armed_ = false;
    std::vector<uint8_t> dma_memory_;

    uint64_t status_reads_ = 0;
    uint64_t data_reads_ = 0;
    std::vector<ChipCommand> commands_;
    std::vector<LcdWrite> lcd_writes_;
    std::map<uint16_t, uint8_t> special_;
    std::vector<std::string> errors_;
};

} // namespace sim
