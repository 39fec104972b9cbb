/*
 * Lays out the index in memory: two 32-bit header values with the low byte first, one byte per
 * file number, then two bytes that stay 0. The buffer starts zeroed, so a file number with no
 * event reads as 0.
 */
#include "recinfo_writer.h"

namespace asdgen {

namespace {
constexpr std::size_t kShortEntries = 90;
constexpr std::size_t kLongEntries = 750;
constexpr std::size_t kEntriesOffset = 8;
constexpr std::size_t kTrailingBytes = 2;

void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}
} // namespace

std::uint8_t RecInfoEntryByte(bool gsensor, int eventNumber) {
    return static_cast<std::uint8_t>((gsensor ? 0x80 : 0) | (eventNumber & 0x7F));
}

std::vector<std::uint8_t> MakeRecInfo(RecInfoForm form, std::uint32_t headerA,
                                      std::uint32_t headerB, std::span<const RecInfoEvent> events) {
    const std::size_t entries = form == RecInfoForm::Short ? kShortEntries : kLongEntries;
    std::vector<std::uint8_t> bytes(kEntriesOffset + entries + kTrailingBytes, 0);
    PutU32(bytes, 0, headerA);
    PutU32(bytes, 4, headerB);
    for (const RecInfoEvent& event : events) {
        if (event.fileNumber >= 0 && static_cast<std::size_t>(event.fileNumber) < entries) {
            // In either form file number 22 lands at byte 8 + 22 = 30. A repeated file number
            // overwrites, so the last event in the span wins.
            bytes[kEntriesOffset + static_cast<std::size_t>(event.fileNumber)] =
                RecInfoEntryByte(event.gsensor, event.eventNumber);
        }
    }
    return bytes;
}

} // namespace asdgen
