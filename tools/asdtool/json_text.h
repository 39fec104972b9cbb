// Texts from recordings are bytes, not UTF-8. Each byte becomes the code point of
// the same value, so nlohmann's ASCII output writes 0x80 and above as \u00XX and
// every line stays valid JSON whatever the file held.
#pragma once

#include <string>

inline std::string JsonText(const char* text) {
    std::string out;
    for (const char* p = text; *p != '\0'; ++p) {
        const auto byte = static_cast<unsigned char>(*p);
        if (byte < 0x80) {
            out += static_cast<char>(byte);
        } else {
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}
