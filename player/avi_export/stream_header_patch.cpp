#include "stream_header_patch.h"

#include "avi_format.h"
#include "byte_order.h"
#include "last_system_error.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The header list of the files the export writes is a few kilobytes; anything
// larger is not one of ours.
constexpr std::uint32_t kMaxHeaderList = 1 << 20;
constexpr std::size_t kStreamHeaderSize = 56;

// Field offsets inside a stream header chunk's data.
constexpr std::size_t kType = 0;
constexpr std::size_t kHandler = 4;
constexpr std::size_t kScale = 20;
constexpr std::size_t kRate = 24;
constexpr std::size_t kSuggestedBuffer = 36;
constexpr std::size_t kQualityField = 40;
constexpr std::size_t kSampleSize = 44;

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

void WriteU32(std::uint8_t* p, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

bool IsTag(const std::uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

void PatchStreamHeader(std::uint8_t* strh, std::uint32_t videoBufferSize) {
    if (IsTag(strh + kType, "vids")) {
        std::memcpy(strh + kHandler, avi::kVideoHandler, 4);
        WriteU32(strh + kSuggestedBuffer, videoBufferSize);
        WriteU32(strh + kQualityField, 0);
    } else if (IsTag(strh + kType, "auds")) {
        WriteU32(strh + kHandler, 0);
        WriteU32(strh + kScale, avi::kAudioScale);
        WriteU32(strh + kRate, avi::kAudioRate);
        WriteU32(strh + kQualityField, 0);
        WriteU32(strh + kSampleSize, avi::kAudioSampleSize);
    }
}

// Walks the chunks of [begin, end): each stream list's "strh" is patched. Every
// step moves forward by at least 8 bytes, so the walk ends. False on a chunk that
// runs past its list.
bool PatchList(std::uint8_t* begin, std::uint8_t* end, std::uint32_t videoBufferSize, int depth) {
    std::uint8_t* p = begin;
    while (end - p >= 8) {
        const std::uint32_t size = LoadU32(p + 4);
        if (size > static_cast<std::uint32_t>(end - p - 8)) {
            return false;
        }
        std::uint8_t* data = p + 8;
        if (IsTag(p, "LIST") && size >= 4 && IsTag(data, "strl") && depth == 0) {
            if (!PatchList(data + 4, data + size, videoBufferSize, depth + 1)) {
                return false;
            }
        } else if (IsTag(p, "strh") && depth == 1 && size >= kStreamHeaderSize) {
            PatchStreamHeader(data, videoBufferSize);
        }
        p = data + size + (size & 1); // chunks are padded to an even size
    }
    return true;
}

} // namespace

std::error_code PatchStreamHeaders(const std::string& path, std::uint32_t videoBufferSize) {
    File file(std::fopen(path.c_str(), "r+b"), std::fclose);
    if (!file) {
        return LastSystemError();
    }
    const std::error_code notOurs = std::make_error_code(std::errc::io_error);
    // "RIFF" size "AVI " then "LIST" size "hdrl".
    std::uint8_t head[24];
    if (std::fread(head, 1, sizeof head, file.get()) != sizeof head || !IsTag(head, "RIFF") ||
        !IsTag(head + 8, "AVI ") || !IsTag(head + 12, "LIST") || !IsTag(head + 20, "hdrl")) {
        return notOurs;
    }
    const std::uint32_t listSize = LoadU32(head + 16);
    if (listSize < 4 || listSize > kMaxHeaderList) {
        return notOurs;
    }
    std::vector<std::uint8_t> list(listSize - 4);
    if (std::fread(list.data(), 1, list.size(), file.get()) != list.size() ||
        !PatchList(list.data(), list.data() + list.size(), videoBufferSize, 0)) {
        return notOurs;
    }
    if (std::fseek(file.get(), sizeof head, SEEK_SET) != 0 ||
        std::fwrite(list.data(), 1, list.size(), file.get()) != list.size()) {
        return LastSystemError();
    }
    return std::fclose(file.release()) == 0 ? std::error_code() : LastSystemError();
}
