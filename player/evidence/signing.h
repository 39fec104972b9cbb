// Ed25519 keys and signatures with OpenSSL's EVP interface. Keys are PEM files: the
// private key PKCS#8, the public key SubjectPublicKeyInfo.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace evidence {

// Writes a new key pair: the private key to `privateFile`, created with mode 0600 and
// refused when it exists, the public key to `publicFile`. An error text, "" on success.
// The key material is never part of an error text.
std::string GenerateKeyPair(const std::filesystem::path& privateFile,
                            const std::filesystem::path& publicFile);

struct Signature {
    std::string bytes;     // the 64-byte signature
    std::string publicPem; // the public key of the signing key
};

// Signs `message` with the private key in `privateFile`. Nothing, and why, on failure.
std::optional<Signature> Sign(const std::filesystem::path& privateFile, std::string_view message,
                              std::string& error);

// True when `signature` is the signature of `message` under the PEM public key.
bool VerifySignature(std::string_view publicPem, std::string_view message,
                     std::string_view signature);

// "SHA256:" and the hex SHA-256 of the public key's DER bytes: what a recipient
// compares with the fingerprint the signer gave them. Empty for a text that is no key.
std::string KeyFingerprint(std::string_view publicPem);

} // namespace evidence
