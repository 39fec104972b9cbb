// Feeds arbitrary bytes to the recorder index decoder and the file-number reading, and checks
// that every label comes from a decoded entry.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "rec_info.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CRecInfo info;
    const bool valid = info.Decode(std::span(data, size));
    const std::string_view asName(reinterpret_cast<const char*>(data), size);
    const char* const names[] = {"REC0000.asd", "REC0089.asd", "REC0700.asd", "REC0749.asd"};
    for (std::string_view name : names) {
        const RecInfoEntry entry = info.Lookup(name);
        if (entry.source < 0 || entry.source > 1 || entry.number < 0 || entry.number > 127 ||
            (!valid && entry.number != 0) || CRecInfo::EventText(entry).size() > 16) {
            std::abort();
        }
    }
    const RecInfoEntry named = info.Lookup(asName);
    if (!valid && named.number != 0) {
        std::abort();
    }
    return 0;
}
