// Checking an evidence bundle against its manifest, its signature and the hashes its
// custody log recorded when it was made.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace evidence {

enum class FileStatus { Ok, Changed, Missing, Extra };

const char* FileStatusText(FileStatus status); // "OK", "CHANGED", "MISSING", "EXTRA"

struct FileCheck {
    std::string path; // relative to the bundle
    FileStatus status = FileStatus::Ok;
    std::string why; // for a file that is not OK
};

enum class SignatureStatus { Unsigned, Valid, Invalid };

struct BundleCheck {
    std::vector<FileCheck> files; // the manifest's files in its order, then the bundle's own
    SignatureStatus signature = SignatureStatus::Unsigned;
    std::string keyFingerprint; // of the bundle's public key, when it holds one

    bool AllOk() const;
};

// Recomputes every hash and checks the signature. Reads only; the caller appends the
// outcome to custody.log.
BundleCheck VerifyBundle(const std::filesystem::path& bundle);

} // namespace evidence
