/*
 * Reads the recorder's event index into a fixed table and finds a recording's entry by the number
 * in its file name. Load passes the bytes of the index, or of its backup, to Decode, which tells
 * the form by the length and checks two leading words before it fills the table.
 */
#include "rec_info.h"

#include "byte_order.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

// Reads the first bytes of an index file, one more than the long form needs so that its size
// shows; false when it cannot be opened.
bool ReadIndexFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(CRecInfo::kLongFormSize + 1, 0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Decode judges the form by this length, so it must be the count really read; a short file
    // still reports it through gcount.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return true;
}

} // namespace

bool CRecInfo::Decode(std::span<const std::uint8_t> bytes) {
    // Cleared before the checks, so that a rejected index leaves nothing of an earlier one.
    m_entries.fill({});
    std::size_t entryCount = 0;
    if (bytes.size() == kShortFormSize) {
        entryCount = 90;
    } else if (bytes.size() > kLongFormMin) {
        entryCount = kEntryCount;
    } else {
        return false;
    }
    // The sizes accepted above are at least 100 bytes, so both words and the entries from byte 8
    // can be read.
    if (LoadU32(bytes.data()) > 750 || LoadU32(bytes.data() + 4) > 200) {
        return false;
    }
    // A long-form file shorter than 760 bytes leaves its missing entries at 0/0.
    const std::size_t available = std::min(entryCount, bytes.size() - 8);
    for (std::size_t i = 0; i < available; ++i) {
        const std::uint8_t byte = bytes[8 + i];
        // Byte 0x83 gives source 1 and number 3, "EVENT03-GSENSOR"; 0x0C gives source 0 and number
        // 12, "EVENT12-BUTTON".
        m_entries[i] = RecInfoEntry{byte >> 7, byte & 0x7F};
    }
    return true;
}

void CRecInfo::Load(const std::filesystem::path& directory) {
    m_entries.fill({});
    std::vector<std::uint8_t> bytes;
    if (!ReadIndexFile(directory / "recinfo", bytes) || Decode(bytes)) {
        return;
    }
    if (ReadIndexFile(directory / "recinfo.bak", bytes)) {
        Decode(bytes);
    }
}

RecInfoEntry CRecInfo::Lookup(std::string_view fileName) const {
    const int number = RecordingFileNumber(fileName);
    // A minus sign in the name can make the number negative, hence the lower bound.
    if (number < 0 || number >= kEntryCount) {
        return {};
    }
    return m_entries[static_cast<std::size_t>(number)];
}

std::string CRecInfo::EventText(const RecInfoEntry& entry) {
    if (entry.number == 0) {
        return {};
    }
    char text[32];
    std::snprintf(text, sizeof text, "EVENT%02d-%s", entry.number,
                  entry.source == 1 ? "GSENSOR" : "BUTTON");
    return text;
}

int RecordingFileNumber(std::string_view fileName) {
    if (fileName.size() <= 3) {
        return 0;
    }
    // For "abc00012.asd" this is "00012.as", and reading stops at the dot with 12.
    const std::string_view digits = fileName.substr(3, 8);
    std::size_t i = 0;
    while (i < digits.size() && std::isspace(static_cast<unsigned char>(digits[i]))) {
        ++i;
    }
    bool negative = false;
    if (i < digits.size() && (digits[i] == '+' || digits[i] == '-')) {
        negative = digits[i] == '-';
        ++i;
    }
    int number = 0; // at most eight digits: no overflow
    for (; i < digits.size() && std::isdigit(static_cast<unsigned char>(digits[i])); ++i) {
        number = number * 10 + (digits[i] - '0');
    }
    return negative ? -number : number;
}
