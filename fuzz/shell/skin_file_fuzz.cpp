// Feeds arbitrary bytes to the skin file parser.
#include "skin_file.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const SkinParseResult result = ParseSkin(bytes);
    // A document that parses holds only what the limits allow.
    if (result.document) {
        for (const SkinForm& form : result.document->forms) {
            if (form.elements.size() > kMaxSkinElements) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
