// The recorder's index of event recordings, `recinfo` (and its backup `recinfo.bak`,
// the same bytes under another name). Header value A must be at most 750 and B at
// most 200 for a reader to accept the file; larger values make an invalid index.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace asdgen {

enum class RecInfoForm {
    Short, // 100 bytes: entries for file numbers 0..89
    Long,  // 760 bytes: entries for file numbers 0..749
};

struct RecInfoEvent {
    int fileNumber = 0;  // the number in the recording's name from its fourth character on
    bool gsensor = true; // false: the unit's button
    int eventNumber = 1; // 1..127
};

inline constexpr std::uint32_t kRecinfoMaxA = 750;
inline constexpr std::uint32_t kRecinfoMaxB = 200;

// The entry byte: bit 7 the source (1 G-sensor), bits 0-6 the event number.
std::uint8_t RecInfoEntryByte(bool gsensor, int eventNumber);

// The whole file. Events whose file number has no entry in the form are left out.
// Cut or pad the result for index files of other sizes.
std::vector<std::uint8_t> MakeRecInfo(RecInfoForm form, std::uint32_t headerA,
                                      std::uint32_t headerB, std::span<const RecInfoEvent> events);

} // namespace asdgen
