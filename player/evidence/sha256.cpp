/*
 * Computes SHA-256 digests with OpenSSL behind an object that takes its data piece by piece; the
 * helpers for one string and for a whole file are built on it. Start readies the context at
 * construction and again after Hex, so one object can serve several digests in turn.
 */
#include "sha256.h"

#include <openssl/evp.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace evidence {

struct Sha256::Context {
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(md); }
};

namespace {

void Start(EVP_MD_CTX* md) {
    // A null context means that its allocation failed; it ends in the same exception.
    if (md == nullptr || EVP_DigestInit_ex(md, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("OpenSSL cannot start a SHA-256 digest");
    }
}

constexpr std::size_t kReadSize = 1 << 20;

} // namespace

Sha256::Sha256() : m_context(new Context) {
    Start(m_context->md);
}

Sha256::~Sha256() {
    delete m_context;
}

void Sha256::Add(const void* data, std::size_t size) {
    EVP_DigestUpdate(m_context->md, data, size);
}

std::string Sha256::Hex() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(m_context->md, digest, &length);
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // The high half comes first: the byte 0xAF gives 10 and 15, so "af".
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 15];
    }
    // A finished context takes no more data until it is initialised again.
    Start(m_context->md);
    return hex;
}

std::string Sha256Hex(std::string_view bytes) {
    Sha256 hash;
    hash.Add(bytes.data(), bytes.size());
    return hash.Hex();
}

std::optional<FileDigest> DigestFile(const std::filesystem::path& file, std::string& error) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), std::fclose);
    if (!in) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    std::vector<char> buffer(kReadSize);
    Sha256 hash;
    FileDigest digest;
    for (;;) { // ends at the end of the file or its first read error
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), in.get());
        hash.Add(buffer.data(), got);
        digest.size += got;
        // A short read means the end or an error, told apart by ferror below; a file of exactly 1
        // MiB takes a second read of 0 bytes.
        if (got < buffer.size()) {
            break;
        }
    }
    if (std::ferror(in.get())) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    digest.sha256 = hash.Hex();
    return digest;
}

} // namespace evidence
