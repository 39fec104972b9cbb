/*
 * Simulates the chip as a state machine driven by the host's register accesses. Byte writes first
 * pass the download-entry matcher, then go where the current stage sends them; once running,
 * parameter registers are latched and a write to the command register executes them, with results
 * left in the same registers. Bulk data moves through one shared transfer state, whose blocks must
 * each be armed by a status read before their first byte. There is no timer: boot completion and
 * finished captures are noticed only when a status read or frame fetch compares the host's clock.
 */
#include "w99685_model.h"

#include <array>
#include <cstdio>
#include <utility>

namespace sim {

namespace {

using RegWrite = std::pair<uint8_t, uint8_t>; // offset, value

// The writes that open a firmware download, and those that end it.
constexpr std::array<RegWrite, 8> kEntry{{{0x1E, 0xAA},
                                          {0x1A, 0x55},
                                          {0x18, 0x80},
                                          {0x1C, 0xAA},
                                          {0x1E, 0x55},
                                          {0x1C, 0x00},
                                          {0x1A, 0x00},
                                          {0x18, 0x00}}};
constexpr std::array<RegWrite, 4> kEnd{{{0x1C, 0xFF}, {0x1A, 0xFF}, {0x18, 0xFF}, {0x1E, 0x00}}};

constexpr uint8_t kData = 0x10;
constexpr uint8_t kReg2 = 0x14, kReg3 = 0x16, kReg4 = 0x18, kReg5 = 0x1A;
constexpr uint8_t kSub = 0x1C, kCmd = 0x1E;
// Frames longer than this are reported but never served: no driver may read them.
constexpr uint32_t kLargestServedFrame = 4u << 20;
// Filler the chip leaves in register 2 after an 8-bit sensor read.
constexpr uint8_t kNarrowReadFiller = 0xEE;

std::string hex(unsigned v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%02X", v);
    return buf;
}

} // namespace

std::vector<uint8_t> W99685Model::frame_bytes(uint32_t length, unsigned seq) {
    std::vector<uint8_t> f(length);
    for (uint32_t i = 0; i < length; i++) {
        f[i] = static_cast<uint8_t>(i * 7 + seq * 13 + 1);
    }
    // Shorter frames carry the bare pattern, since the two markers need four bytes between them.
    if (length >= 4) {
        f[0] = 0xFF;
        f[1] = 0xD8;
        f[length - 2] = 0xFF;
        f[length - 1] = 0xD9;
    }
    return f;
}

void W99685Model::hang(uint64_t reads, uint32_t after_commands) {
    if (after_commands == 0) {
        hang_reads_ = reads;
        return;
    }
    // The count runs down in command(). With after_commands 2, two more commands execute normally
    // and the hang begins as the second one finishes.
    pending_hang_ = reads;
    hang_after_ = after_commands;
}

// Captures whose frame time has passed are done; the latest done one is served.
void W99685Model::settle_captures() {
    const uint64_t now = host_.now_us();
    // Captures leave in the order they were taken, so one still pending holds back those behind
    // it. If several are due, the last one removed becomes the served frame.
    while (!in_progress_.empty() && in_progress_.front().second <= now) {
        completed_ = in_progress_.front().first;
        in_progress_.erase(in_progress_.begin());
    }
}

void W99685Model::reset() {
    // The group mask and end position are not cleared here because completing the entry sequence
    // clears them. Register contents, captures and a hang in progress survive a reset.
    stage_ = Stage::PoweredUp;
    entry_pos_ = 0;
    transfer_ = Transfer::None;
    busy_left_ = 0;
}

void W99685Model::error(const std::string& what) {
    errors_.push_back(what);
}

// True when the write belongs to the download entry sequence, which the chip
// recognises at any time but during a download.
bool W99685Model::entry_sequence(uint32_t offset, uint8_t value) {
    if (offset == kEntry[entry_pos_].first && value == kEntry[entry_pos_].second) {
        if (++entry_pos_ == kEntry.size()) {
            entry_pos_ = 0;
            stage_ = Stage::Download;
            firmware_.clear();
            group_mask_ = 0;
            end_pos_ = 0;
            transfer_ = Transfer::None;
        }
        return true;
    }
    // The write that breaks the sequence is not consumed: it returns false and is then handled as
    // an ordinary write for the current stage.
    if (entry_pos_ > 0) {
        error("entry sequence broken at step " + std::to_string(entry_pos_));
        entry_pos_ = 0;
    }
    return false;
}

void W99685Model::download_write(uint32_t offset, uint8_t value) {
    // This test must come before the group handling. The last end write, 0x1E <- 0x00, is also the
    // strobe that stores a group, and only a nonzero end_pos_ tells them apart.
    if (end_pos_ > 0 || (offset == kEnd[0].first && value == kEnd[0].second)) {
        if (offset != kEnd[end_pos_].first || value != kEnd[end_pos_].second) {
            error("end sequence broken at step " + std::to_string(end_pos_));
            end_pos_ = 0;
            return;
        }
        if (++end_pos_ == kEnd.size()) {
            end_pos_ = 0;
            if (group_mask_ != 0) {
                error("firmware group left incomplete");
            }
            stage_ = Stage::Booting;
            boot_start_ = host_.now_us();
            downloads_++;
        }
        return;
    }
    // The position here is the byte's place in the image, whatever order the host writes in: 0x16,
    // 0x14, 0x12 and 0x10 holding 1, 2, 3 and 4 append 1 2 3 4. Each sets its own mask bit, so a
    // full group is 0xF.
    static constexpr std::array<uint8_t, 4> kGroupRegs{kReg3, kReg2, 0x12, kData};
    for (size_t k = 0; k < kGroupRegs.size(); k++) {
        if (offset == kGroupRegs[k]) {
            if (group_mask_ & (1u << k)) {
                error("firmware group byte written twice");
            }
            group_[k] = value;
            group_mask_ |= 1u << k;
            return;
        }
    }
    if (offset == kCmd && value == 0x00) {
        if (group_mask_ != 0xF) {
            error("firmware group strobed before its four bytes");
        }
        firmware_.insert(firmware_.end(), group_, group_ + 4);
        group_mask_ = 0;
        return;
    }
    error("unexpected write during download: " + hex(offset) + " <- " + hex(value));
}

uint8_t W99685Model::status() {
    status_reads_++;
    // Booting ends only through this read. A command written after the boot time has passed, but
    // before any status read, is still reported as written during boot.
    if (stage_ == Stage::Booting && boot_us_ && host_.now_us() >= boot_start_ + *boot_us_) {
        stage_ = Stage::Running;
    }
    if (stage_ != Stage::Running) {
        return 0x00;
    }
    // A hang hides the ordinary busy count, which resumes where it was once the hang's reads are
    // used up. kForever is never decremented.
    if (hang_reads_ > 0) {
        if (hang_reads_ != kForever) {
            hang_reads_--;
        }
        return kStatusBusy;
    }
    if (busy_left_ > 0) {
        busy_left_--;
        return kStatusBusy;
    }
    // With a stall after 2 blocks, positions 0 to 1023 proceed normally and from 1024 on the chip
    // shows idle, although the transfer stays open.
    if (transfer_ == Transfer::None || (stall_after_ && pos_ / kBlock >= *stall_after_)) {
        return kStatusIdle;
    }
    // Only a read at a block boundary arms a block; polling in the middle of one shows the same
    // status but does not prepare the next.
    if (pos_ % kBlock == 0) {
        block_armed_ = true;
    }
    return kStatusBlock;
}

uint8_t W99685Model::read8(uint32_t offset) {
    switch (offset) {
    case kCmd:
        return status();
    case kData:
        return data_read();
    case kReg2:
    case kReg3:
    case kReg4:
    case kReg5:
        return regs_[offset];
    default:
        error("byte read at " + hex(offset));
        return 0;
    }
}

void W99685Model::write8(uint32_t offset, uint8_t value) {
    // Matching in every stage but Download lets the host reload a booting or running chip without
    // a reset.
    if (stage_ != Stage::Download && entry_sequence(offset, value)) {
        return;
    }
    switch (stage_) {
    case Stage::PoweredUp:
        error("write before firmware download: " + hex(offset) + " <- " + hex(value));
        return;
    case Stage::Download:
        download_write(offset, value);
        return;
    case Stage::Booting:
        error("write while the firmware boots: " + hex(offset) + " <- " + hex(value));
        return;
    case Stage::Running:
        break;
    }
    switch (offset) {
    case kReg2:
    case kReg3:
    case kReg4:
    case kReg5:
    case kSub:
        // Values stay latched between commands, but results overwrite registers 2 to 5, so the
        // host must set those again before a command that depends on them.
        regs_[offset] = value;
        return;
    case kData:
        data_write(value);
        return;
    case kCmd:
        command(value);
        return;
    default:
        error("byte write at " + hex(offset));
    }
}

void W99685Model::write16(uint32_t offset, uint16_t value) {
    if (offset != 0x00 && offset != 0x02) {
        error("word write at " + hex(offset));
        return;
    }
    lcd_writes_.push_back({static_cast<uint8_t>(offset), value});
}

void W99685Model::command(uint8_t cmd) {
    // Copied up front because the handlers write results into regs_ while still reading their
    // arguments. Logging comes before the hang check, so commands() also lists commands a hung
    // chip ignored.
    const ChipCommand c{cmd, regs_[kSub], regs_[kReg2], regs_[kReg3], regs_[kReg4], regs_[kReg5]};
    commands_.push_back(c);
    if (hang_reads_ > 0) {
        return; // a hung chip takes nothing
    }
    if (busy_left_ > 0) {
        error("command " + hex(cmd) + "/" + hex(c.sub) + " while busy");
    }
    transfer_ = Transfer::None; // a new command ends an unfinished transfer
    if (cmd == 0x57) {
        camera_command(c);
    } else if (cmd == 0x58) {
        special_command(c);
    } else {
        error("unknown command " + hex(cmd));
    }
    // Set after the handler, so a transfer it started shows busy for this many status reads before
    // its first block is offered.
    busy_left_ = busy_reads_;
    if (hang_after_ && --*hang_after_ == 0) {
        hang_reads_ = pending_hang_;
        hang_after_.reset();
    }
}

void W99685Model::camera_command(const ChipCommand& c) {
    switch (c.sub) {
    case 0x00: // firmware version
        regs_[kReg2] = 0;
        regs_[kReg3] = 0;
        regs_[kReg4] = kFirmwareMinor;
        regs_[kReg5] = kFirmwareMajor;
        return;
    case 0x02: // length of the captured frame, then the frame in blocks
    {
        settle_captures();
        if (!in_progress_.empty()) {
            early_fetches_++;
        }
        // Until a first capture completes the length is 0 and no transfer starts. A length of
        // 70000 (0x11170) is returned as 0x70, 0x11, 0x01, 0x00 in registers 2 to 5.
        const uint32_t length = completed_ ? frame_length_ : 0;
        regs_[kReg2] = length & 0xFF;
        regs_[kReg3] = (length >> 8) & 0xFF;
        regs_[kReg4] = (length >> 16) & 0xFF;
        regs_[kReg5] = length >> 24;
        if (length > 0 && length <= kLargestServedFrame) {
            start_transfer(Transfer::ToHost, frame_bytes(length, completed_), length);
        }
        return;
    }
    case 0x09:
        image_format_ = c.reg5;
        return;
    case 0x0A:
        regs_[kReg2] = 0;
        regs_[kReg3] = 0;
        regs_[kReg4] = 0;
        regs_[kReg5] = image_format_;
        return;
    case 0x0C:
        i2c(c, false);
        return;
    case 0x0D:
        i2c(c, true);
        return;
    case 0x43: // snapshot; reg2 1 is the fast one
        captures_++;
        // The ready time is fixed now, so a later change of delay affects only new captures.
        // Queueing precedes the host call because a delay of 0 pulses the line within this write,
        // and a fetch made in response must find the capture.
        in_progress_.emplace_back(captures_, host_.now_us() + irq_delay_us_.value_or(kFrameTimeUs));
        if (irq_delay_us_) {
            host_.frame_ready_after(*irq_delay_us_);
        }
        return;
    // Accepted without effect; tests can see them in commands().
    case 0x06: // JPEG format
    case 0x0E: // quality index
    case 0x40: // operating mode
    case 0x50: // LCD count, bus, colour
    case 0x51: // LCD select
    case 0x52: // LCD resolution
    case 0x53: // LCD window position
    case 0x54: // LCD window size
    case 0x57: // LCD control mode
    case 0x58: // preview on/off
    case 0x7C: // port 30
    case 0x7D: // port 31
    case 0x7E: // sensor address
    case 0x7F: // sensor input format
        return;
    default:
        error("unknown sub-command 0x57/" + hex(c.sub));
    }
}

void W99685Model::special_command(const ChipCommand& c) {
    const uint32_t blocks = c.reg2;
    switch (c.sub) {
    case 0x01: {
        // Register 3 is the high address byte: 0x12 with 0x34 in register 2 gives 0x1234. Register
        // 5 equal to 1 stores register 4; otherwise the value is returned there, 0 if never
        // stored.
        const uint16_t addr = static_cast<uint16_t>(c.reg3 << 8 | c.reg2);
        if (c.reg5 == 1) {
            special_[addr] = c.reg4;
        } else {
            auto it = special_.find(addr);
            regs_[kReg4] = it == special_.end() ? 0 : it->second;
        }
        return;
    }
    case 0x04: // DMA write of reg2 blocks
        // Sized to match the transfer length exactly, which keeps data_write() within bounds. A
        // count of 0 empties the memory and opens no transfer.
        dma_memory_.assign(blocks * kBlock, 0);
        start_transfer(Transfer::FromHost, {}, blocks * kBlock);
        return;
    case 0x03: { // DMA read-back of reg2 blocks
        // Works on a copy, so a read-back or an injected corruption leaves the stored data intact.
        // Blocks beyond those written read as zeros.
        std::vector<uint8_t> back = dma_memory_;
        back.resize(blocks * kBlock);
        if (dma_corrupt_ && *dma_corrupt_ < back.size()) {
            back[*dma_corrupt_] ^= 0xFF;
        }
        start_transfer(Transfer::ToHost, std::move(back), blocks * kBlock);
        return;
    }
    default:
        error("unknown sub-command 0x58/" + hex(c.sub));
    }
}

// Routes by the address byte; an address nobody answers leaves the result
// registers as they were.
void W99685Model::i2c(const ChipCommand& c, bool read) {
    for (SensorModel* s : sensors_) {
        if (s->address() != c.reg5) {
            continue;
        }
        if (!read) {
            // An 8-bit sensor takes its value from register 3 and register 2 is ignored; a 16-bit
            // one uses register 3 as the high byte.
            s->write(c.reg4, s->wide() ? static_cast<uint16_t>(c.reg2 | c.reg3 << 8) : c.reg3);
            return;
        }
        const uint16_t v = s->read(c.reg4);
        // A 16-bit 0x823A comes back as 0x3A in register 2 and 0x82 in register 3; an 8-bit 0x77
        // as the filler and 0x77.
        regs_[kReg2] = s->wide() ? v & 0xFF : kNarrowReadFiller;
        regs_[kReg3] = s->wide() ? v >> 8 : v & 0xFF;
        return;
    }
}

void W99685Model::start_transfer(Transfer direction, std::vector<uint8_t> data, uint32_t bytes) {
    // Rounds up to whole blocks: 1000 bytes become 2 blocks, so the host must read 1024, the tail
    // being zeros.
    uint32_t blocks = (bytes + kBlock - 1) / kBlock;
    out_ = std::move(data);
    out_.resize(blocks * kBlock);
    transfer_ = blocks ? direction : Transfer::None;
    pos_ = 0;
    length_ = blocks * kBlock;
    block_armed_ = false;
}

uint8_t W99685Model::data_read() {
    if (transfer_ != Transfer::ToHost) {
        error("data read outside a transfer");
        return 0;
    }
    if (pos_ % kBlock == 0) {
        // An unarmed block is reported but still served. Clearing the flag makes the next block
        // need its own status read.
        if (!block_armed_) {
            error("block read before the status showed it ready");
        }
        block_armed_ = false;
    }
    data_reads_++;
    uint8_t v = out_[pos_++];
    // The last byte closes the transfer by itself, so one read more is reported as outside a
    // transfer.
    if (pos_ == length_) {
        transfer_ = Transfer::None;
    }
    return v;
}

void W99685Model::data_write(uint8_t value) {
    if (transfer_ != Transfer::FromHost) {
        error("data write outside a transfer");
        return;
    }
    if (pos_ % kBlock == 0) {
        if (!block_armed_) {
            error("block written before the status showed the chip ready");
        }
        block_armed_ = false;
    }
    // Bytes go straight into the memory that a later read-back command copies from.
    dma_memory_[pos_++] = value;
    if (pos_ == length_) {
        transfer_ = Transfer::None;
    }
}

} // namespace sim
