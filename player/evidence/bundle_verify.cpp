/*
 * Compares a bundle on disk with its manifest, its signature and the creation entry of its custody
 * log. Run reads the log before judging anything, because the details kept in m_created are what
 * the manifest, signature and key are compared with. If the log is missing or broken, m_created
 * stays empty and those comparisons are skipped, while the log itself is reported. Findings gather
 * in m_result instead of ending the run, so one damaged file does not hide the others. The listed
 * files can be checked only when the manifest parses.
 */
#include "bundle_verify.h"

#include "bundle_files.h"
#include "bundle_layout.h"
#include "custody_log.h"
#include "manifest.h"
#include "sha256.h"
#include "signing.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

namespace evidence {

namespace fs = std::filesystem;

namespace {

// An empty file gives an empty string and one that cannot be opened gives nothing, so callers can
// tell an empty file from a missing one.
std::optional<std::string> ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

// The value after `key` in a "created" entry's details ("manifest sha256 X, ..."); "".
std::string DetailValue(const std::string& details, const std::string& key) {
    // With "manifest sha256 ab, signature sha256 cd, key ef" and the key "signature sha256", the
    // value starts after the label's space and stops before the next comma, giving "cd".
    const auto at = details.find(key + " ");
    if (at == std::string::npos) {
        return {};
    }
    const auto start = at + key.size() + 1;
    // The last value has no comma after it; find then returns npos, the count becomes huge, and
    // substr cuts it off at the end of the text.
    return details.substr(start, details.find(',', start) - start);
}

class Checker {
public:
    explicit Checker(const fs::path& bundle) : m_bundle(bundle) {}

    // Moves the result out at the end, so a Checker serves for one run.
    BundleCheck Run() {
        const auto manifestBytes = ReadWhole(m_bundle / kManifestName);
        // Must come before the manifest comparison and CheckSignature, since it sets m_created.
        // Its finding is held back and added after the files.
        const auto custody = CheckCustody();
        std::optional<Manifest> manifest;
        if (!manifestBytes) {
            Add(kManifestName, FileStatus::Missing, "no manifest");
        } else {
            std::string error;
            manifest = ParseManifest(*manifestBytes, error);
            if (!manifest) {
                // A manifest that is there but does not parse counts as changed, with the parser's
                // message as the reason.
                Add(kManifestName, FileStatus::Changed, error);
            } else if (!m_created.empty() &&
                       Sha256Hex(*manifestBytes) != DetailValue(m_created, "manifest sha256")) {
                Add(kManifestName, FileStatus::Changed,
                    "differs from the manifest the bundle was made with");
            }
        }
        CheckSignature(manifestBytes);
        if (manifest) {
            CheckFiles(*manifest);
        }
        if (!custody.empty()) {
            // The text "missing" is also the marker CheckCustody returns for an absent log;
            // rewording it in one place would turn Missing into Changed.
            Add(kCustodyLogName, custody == "missing" ? FileStatus::Missing : FileStatus::Changed,
                custody);
        }
        return std::move(m_result);
    }

private:
    void Add(const std::string& path, FileStatus status, std::string why = {}) {
        m_result.files.push_back({path, status, std::move(why)});
    }

    // Keeps the creation entry's details; what is wrong with the log, "" when nothing.
    std::string CheckCustody() {
        if (!fs::exists(m_bundle / kCustodyLogName)) {
            return "missing";
        }
        std::string error;
        const auto entries = ReadCustody(m_bundle, error);
        if (!entries) {
            return error;
        }
        const auto created =
            std::find_if(entries->begin(), entries->end(),
                         [](const CustodyEntry& e) { return e.action == "created"; });
        if (created == entries->end()) {
            return "no entry of the bundle's creation";
        }
        m_created = created->details;
        return {};
    }

    // Sets the signature status and adds an entry for the signature or key file at fault. The
    // status stays Unsigned only when neither file exists and the log records no signature.
    void CheckSignature(const std::optional<std::string>& manifestBytes) {
        const auto signature = ReadWhole(m_bundle / kSignatureName);
        const auto publicPem = ReadWhole(m_bundle / kPublicKeyName);
        // Lets the log show that a bundle was signed even when both signature files are gone; each
        // is then reported missing.
        const bool recordedSigned = !DetailValue(m_created, "signature sha256").empty();
        if (!signature && !publicPem && !recordedSigned) {
            return;
        }
        // Invalid is assumed from here on, so the early returns below leave it standing; only a
        // successful verification changes it.
        m_result.signature = SignatureStatus::Invalid;
        if (!signature) {
            Add(kSignatureName, FileStatus::Missing, "the bundle was signed");
        }
        if (!publicPem) {
            Add(kPublicKeyName, FileStatus::Missing, "the bundle was signed");
        }
        if (!signature || !publicPem) {
            return;
        }
        m_result.keyFingerprint = KeyFingerprint(*publicPem);
        if (m_result.keyFingerprint.empty()) {
            Add(kPublicKeyName, FileStatus::Changed, "not an Ed25519 public key");
            return;
        }
        // Validity depends on the three files alone. The comparisons with the log below can still
        // report a file as changed after the signature verifies, for example when manifest,
        // signature and key were all replaced together.
        if (manifestBytes && VerifySignature(*publicPem, *manifestBytes, *signature)) {
            m_result.signature = SignatureStatus::Valid;
        }
        // Name the file that differs from what the creation entry recorded; a signature
        // that fails with all three as recorded is the signature's own fault.
        bool named = false;
        if (!m_created.empty() &&
            Sha256Hex(*signature) != DetailValue(m_created, "signature sha256")) {
            Add(kSignatureName, FileStatus::Changed,
                "differs from the signature the bundle was made with");
            named = true;
        }
        if (!m_created.empty() && m_result.keyFingerprint != DetailValue(m_created, "key")) {
            Add(kPublicKeyName, FileStatus::Changed, "not the key the bundle was signed with");
            named = true;
        }
        // When the manifest's hash differs from the recorded one, Run has already reported the
        // manifest, so the signature is not blamed as well. Without a creation entry or a manifest
        // there is nothing to put the blame on, and the signature is named.
        if (m_result.signature == SignatureStatus::Invalid && !named &&
            (m_created.empty() || !manifestBytes ||
             Sha256Hex(*manifestBytes) == DetailValue(m_created, "manifest sha256"))) {
            Add(kSignatureName, FileStatus::Changed, "the signature does not match the manifest");
        }
    }

    // True when a folder on the way to `relative` is a link, which could lead out of
    // the bundle.
    bool ThroughLink(const std::string& relative) const {
        fs::path folder = m_bundle;
        const fs::path path(relative);
        // Stops before the last part: for "recordings/a" only "recordings" is tested here. The
        // file itself is tested by CheckFiles.
        for (auto part = path.begin(); std::next(part) != path.end(); ++part) {
            folder /= *part;
            if (fs::is_symlink(fs::symlink_status(folder))) {
                return true;
            }
        }
        return false;
    }

    // Gives each manifest entry one result, in manifest order, then adds the files on disk that no
    // entry names.
    void CheckFiles(const Manifest& manifest) {
        std::set<std::string> listed;
        for (const ManifestEntry& entry : manifest.files) {
            listed.insert(entry.path);
            const fs::path file = m_bundle / entry.path;
            std::error_code error;
            // Does not follow links, so a link whose target is gone still exists here and is
            // reported as changed, not missing.
            const auto status = fs::symlink_status(file, error);
            if (!fs::exists(status)) {
                Add(entry.path, FileStatus::Missing);
                continue;
            }
            // Tested before hashing, so that a link is not followed and its target hashed as if it
            // were the bundle's own file.
            if (!fs::is_regular_file(status) || ThroughLink(entry.path)) {
                Add(entry.path, FileStatus::Changed, "not a plain file inside the bundle");
                continue;
            }
            std::string readError;
            const auto digest = DigestFile(file, readError);
            if (!digest) {
                Add(entry.path, FileStatus::Changed, "cannot be read: " + readError);
            } else if (digest->size != entry.size) {
                Add(entry.path, FileStatus::Changed,
                    std::to_string(digest->size) + " bytes, " + std::to_string(entry.size) +
                        " listed");
            } else if (digest->sha256 != entry.sha256) {
                Add(entry.path, FileStatus::Changed, "SHA-256 " + digest->sha256);
            } else {
                Add(entry.path, FileStatus::Ok);
            }
        }
        for (const fs::path& file : ContentFiles(m_bundle)) {
            // Entries found missing or changed are in `listed` too, so a file is not reported a
            // second time as extra.
            if (!listed.count(file.generic_string())) {
                Add(file.generic_string(), FileStatus::Extra);
            }
        }
    }

    fs::path m_bundle;
    std::string m_created; // details of the creation entry of a whole custody log
    BundleCheck m_result;
};

} // namespace

const char* FileStatusText(FileStatus status) {
    switch (status) {
    case FileStatus::Ok:
        return "OK";
    case FileStatus::Changed:
        return "CHANGED";
    case FileStatus::Missing:
        return "MISSING";
    case FileStatus::Extra:
        return "EXTRA";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

// An unsigned bundle can pass, and an extra file fails it just as a changed one does.
bool BundleCheck::AllOk() const {
    return signature != SignatureStatus::Invalid &&
           std::all_of(files.begin(), files.end(),
                       [](const FileCheck& f) { return f.status == FileStatus::Ok; });
}

BundleCheck VerifyBundle(const fs::path& bundle) {
    return Checker(bundle).Run();
}

} // namespace evidence
