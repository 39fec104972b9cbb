// The recorder's index of event recordings: `recinfo` (and its backup `recinfo.bak`) in the
// card's data folder. One byte per file number says whether the recording was kept because of
// an event: bit 7 the source (1 G-sensor, 0 button), bits 0-6 the event number (0 none).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

struct RecInfoEntry {
    int source = 0; // 1 G-sensor, 0 button
    int number = 0; // 0..127, 0 no event

    bool operator==(const RecInfoEntry&) const = default;
};

class CRecInfo {
public:
    static constexpr int kEntryCount = 750;
    // The short form is exactly this long and has 90 entries; a file longer than
    // kLongFormMin is the long form with 750 entries (760 bytes); other sizes are invalid.
    static constexpr std::size_t kShortFormSize = 100;
    static constexpr std::size_t kLongFormMin = 700;
    static constexpr std::size_t kLongFormSize = 760;

    // Fills the table from the folder's recinfo, or from recinfo.bak when recinfo is invalid.
    // A missing recinfo, or an invalid one without a valid backup, leaves every entry 0/0.
    void Load(const std::filesystem::path& directory);

    // Fills the table from the bytes of one index file, whose count tells the form (Load passes
    // the first kLongFormSize + 1 bytes, which tell it as the file's size does); false, with
    // every entry 0/0, when they are not a valid index.
    bool Decode(std::span<const std::uint8_t> bytes);

    // The entry of the recording's file number; 0/0 for a number outside 0..749.
    RecInfoEntry Lookup(std::string_view fileName) const;

    // "EVENT03-GSENSOR", "EVENT12-BUTTON"; empty when the entry has no event.
    static std::string EventText(const RecInfoEntry& entry);

private:
    std::array<RecInfoEntry, kEntryCount> m_entries{};
};

// The file number of a recording: the decimal number from the fourth character of its name,
// of at most eight characters read as atoi reads them (blanks and a sign first; 0 without
// digits).
int RecordingFileNumber(std::string_view fileName);
