// SHA-256 of bytes and of files, as lower-case hex, with OpenSSL's EVP digests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace evidence {

// An incremental SHA-256.
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void Add(const void* data, std::size_t size);
    // The digest of everything added, as 64 hex digits; the hash starts afresh after it.
    std::string Hex();

private:
    struct Context;
    Context* m_context;
};

std::string Sha256Hex(std::string_view bytes);

struct FileDigest {
    std::uint64_t size = 0;
    std::string sha256;
};

// Reads the file once from start to end. Nothing, and the system's words in `error`,
// when it cannot be read.
std::optional<FileDigest> DigestFile(const std::filesystem::path& file, std::string& error);

} // namespace evidence
