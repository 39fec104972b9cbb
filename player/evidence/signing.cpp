/*
 * Makes Ed25519 key pairs, signs messages with a private key file, and checks signatures and names
 * keys from public PEM text. OpenSSL objects are held in unique_ptr types that free them on each
 * return path. Verifying and fingerprinting both read their key through PublicKeyOf, so they
 * accept the same keys. OpenSSL's error queue is shared by all calls on a thread, which is why
 * failures clear it before returning.
 */
#include "signing.h"

#include "sha256.h"

#include <fcntl.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace evidence {

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Bio = std::unique_ptr<BIO, decltype(&BIO_free)>;
using MdContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

// OpenSSL's words for its latest error, without key material.
std::string OpenSslError(const char* what) {
    char text[256] = {};
    // ERR_get_error takes the earliest entry still queued; clearing the rest keeps them out of the
    // message of a later failure.
    ERR_error_string_n(ERR_get_error(), text, sizeof text);
    ERR_clear_error();
    return std::string(what) + ": " + text;
}

std::string BioText(BIO* bio) {
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // Copies the bytes, since the BIO owns this memory and frees it with itself.
    return std::string(data, static_cast<std::size_t>(size));
}

// Null for text that is not a PEM public key and for a key of another type, so callers need just
// one check.
Key PublicKeyOf(std::string_view pem) {
    Bio bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
    Key key(bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr,
            EVP_PKEY_free);
    ERR_clear_error();
    if (key && EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_ED25519) {
        key.reset();
    }
    return key;
}

std::string PublicPem(EVP_PKEY* key) {
    Bio bio(BIO_new(BIO_s_mem()), BIO_free);
    if (!bio || PEM_write_bio_PUBKEY(bio.get(), key) != 1) {
        return {};
    }
    return BioText(bio.get());
}

// Writes all of `text` to a descriptor and closes it; the system's error or "".
std::string WriteAndClose(int fd, const std::string& text) {
    std::size_t done = 0;
    std::string error;
    while (done < text.size()) { // each pass writes at least a byte or stops
        // A write may take only part of the text: if 100 of 119 bytes go out, the next pass starts
        // at byte 100 with 19 left.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) {
            if (n < 0 && errno == EINTR) {
                continue;
            }
            error = n < 0 ? std::strerror(errno) : "write failed";
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // A successful write may still sit in the system's cache; fsync brings out errors that appear
    // on the way to the disk.
    if (error.empty() && ::fsync(fd) != 0) {
        error = std::strerror(errno);
    }
    // Runs after a failure too, so the descriptor is not leaked; an earlier error keeps its text.
    if (::close(fd) != 0 && error.empty()) {
        error = std::strerror(errno);
    }
    return error;
}

} // namespace

// The private file comes first, so that an existing one stops the call before the public file is
// touched.
std::string GenerateKeyPair(const std::filesystem::path& privateFile,
                            const std::filesystem::path& publicFile) {
    Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), EVP_PKEY_free);
    if (!key) {
        return OpenSslError("cannot make an Ed25519 key");
    }
    Bio bio(BIO_new(BIO_s_mem()), BIO_free);
    // The null cipher writes the key without a passphrase, the form that Sign can read.
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr,
                                         nullptr) != 1) {
        return OpenSslError("cannot write the private key");
    }
    // Created with its final mode: the key is never readable by others, not even briefly.
    const int fd = ::open(privateFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return privateFile.string() + ": " + std::strerror(errno);
    }
    std::string secret = BioText(bio.get());
    std::string error = WriteAndClose(fd, secret);
    // Overwrites this string's copy of the key before its memory is released.
    OPENSSL_cleanse(secret.data(), secret.size());
    if (!error.empty()) {
        // A leftover file would make O_EXCL refuse the next attempt.
        std::filesystem::remove(privateFile);
        return privateFile.string() + ": " + error;
    }
    // Unlike the private file, an existing public file is replaced: O_TRUNC, and no O_EXCL.
    const int pubFd = ::open(publicFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    error = pubFd < 0 ? std::strerror(errno) : WriteAndClose(pubFd, PublicPem(key.get()));
    if (!error.empty()) {
        // The private key goes too when its public file fails, so that a retry can create both
        // again.
        std::filesystem::remove(privateFile);
        return publicFile.string() + ": " + error;
    }
    return {};
}

std::optional<Signature> Sign(const std::filesystem::path& privateFile, std::string_view message,
                              std::string& error) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(privateFile.c_str(), "rb"),
                                                       std::fclose);
    if (!in) {
        error = privateFile.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // A key with a passphrase is refused rather than asked for on the terminal.
    pem_password_cb* noPassphrase = [](char*, int, int, void*) { return 0; };
    Key key(PEM_read_PrivateKey(in.get(), nullptr, noPassphrase, nullptr), EVP_PKEY_free);
    if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_ED25519) {
        ERR_clear_error();
        error = privateFile.string() + ": not an Ed25519 private key without a passphrase";
        return std::nullopt;
    }
    MdContext md(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    std::size_t length = 0;
    // Ed25519 takes the whole message in one call and no separate digest, hence the null digest
    // type. This first EVP_DigestSign has no output buffer and only reports the length to reserve.
    if (!md || EVP_DigestSignInit(md.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(md.get(), nullptr, &length,
                       reinterpret_cast<const unsigned char*>(message.data()),
                       message.size()) != 1) {
        error = OpenSslError("cannot sign");
        return std::nullopt;
    }
    Signature signature;
    signature.bytes.resize(length);
    if (EVP_DigestSign(md.get(), reinterpret_cast<unsigned char*>(signature.bytes.data()), &length,
                       reinterpret_cast<const unsigned char*>(message.data()),
                       message.size()) != 1) {
        error = OpenSslError("cannot sign");
        return std::nullopt;
    }
    signature.bytes.resize(length);
    // Derived from the private key itself, so it belongs to the key that signed.
    signature.publicPem = PublicPem(key.get());
    return signature;
}

bool VerifySignature(std::string_view publicPem, std::string_view message,
                     std::string_view signature) {
    const Key key = PublicKeyOf(publicPem);
    MdContext md(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // Evaluated left to right, so a missing key or context stops the chain before it is used. An
    // OpenSSL error gives false just as a wrong signature does.
    const bool ok =
        key && md && EVP_DigestVerifyInit(md.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
        EVP_DigestVerify(md.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                         signature.size(), reinterpret_cast<const unsigned char*>(message.data()),
                         message.size()) == 1;
    ERR_clear_error();
    return ok;
}

std::string KeyFingerprint(std::string_view publicPem) {
    const Key key = PublicKeyOf(publicPem);
    unsigned char* der = nullptr;
    // With der null, i2d_PUBKEY allocates the buffer itself; -1 sends a missing key down the same
    // path as a failed encoding.
    const int length = key ? i2d_PUBKEY(key.get(), &der) : -1;
    if (length <= 0) {
        return {};
    }
    // The hash covers the DER bytes and not the PEM text, so the same key with other line breaks
    // keeps its fingerprint.
    std::string fingerprint =
        "SHA256:" + Sha256Hex(std::string_view(reinterpret_cast<const char*>(der),
                                               static_cast<std::size_t>(length)));
    // Freed only after hashing, because the string_view points into this buffer.
    OPENSSL_free(der);
    return fingerprint;
}

} // namespace evidence
