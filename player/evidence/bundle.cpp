/*
 * Fills a new or empty folder with a bundle and clears it again when a step reports failure.
 * MakeBundle checks the request and hands over to Fill, which copies the recordings, card files
 * and frames, runs the report writer, then hashes what now lies in the folder into the manifest.
 * Content must therefore be complete before the manifest is built, and the manifest before it is
 * signed. The custody entry comes last because it records the hashes of both. Helpers report
 * through `error` or throw filesystem errors, which MakeBundle turns into the same kind of text.
 */
#include "bundle.h"

#include "bundle_files.h"
#include "bundle_layout.h"
#include "capture_stamp.h"
#include "custody_log.h"
#include "lossless_export.h"
#include "manifest.h"
#include "program_version.h"
#include "signing.h"
#include "verified_copy.h"
#include "volume_id.h"

#include "atomic_file.h"

#include <chrono>
#include <set>

namespace evidence {

namespace fs = std::filesystem;

namespace {

// The clock's own tick differs between platforms, so the time is cast to microseconds before its
// bare count is passed on.
std::string NowIso() {
    const auto now =
        std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
    return IsoCaptureTime(now.time_since_epoch().count());
}

// Copies the recordings and, from the card of the first one, its index and settings.
bool CopyOriginals(const BundleRequest& request, std::string& error) {
    const fs::path recordings = request.folder / kRecordingsFolder;
    fs::create_directories(recordings);
    std::set<fs::path> names;
    for (const fs::path& recording : request.recordings) {
        // Copies from different folders land in one folder, so "a/x" and "b/x" would collide; the
        // second is refused rather than overwriting the first.
        if (!names.insert(recording.filename()).second) {
            error = recording.string() + ": a recording of this name is already in the bundle";
            return false;
        }
        if (!CopyVerified(recording, recordings / recording.filename(), error)) {
            return false;
        }
    }
    // For "/mnt/card/data/rec" this gives "/mnt/card". Going absolute first gives a bare file name
    // its parents too. MakeBundle has already refused an empty list, which front() needs.
    const fs::path card = fs::absolute(request.recordings.front()).parent_path().parent_path();
    for (const char* name : kCardFiles) {
        if (!fs::is_regular_file(card / name)) {
            continue;
        }
        // The name carries its subfolder, so "data/recinfo" becomes "card/data/recinfo" and that
        // parent has to be created first.
        const fs::path copy = request.folder / kCardFolder / name;
        fs::create_directories(copy.parent_path());
        if (!CopyVerified(card / name, copy, error)) {
            return false;
        }
    }
    return true;
}

bool CopyFrames(const BundleRequest& request, std::string& error) {
    const fs::path folder = request.folder / kLosslessFolder;
    fs::create_directories(folder);
    for (const fs::path& recording : request.recordings) {
        if (!CopyLossless(recording, folder, error)) {
            error = recording.string() + ": " + error;
            return false;
        }
    }
    return true;
}

// Leaves whatever it has written in place on failure; the cleanup is MakeBundle's.
std::optional<BundleResult> Fill(const BundleRequest& request, std::string& error) {
    if (!CopyOriginals(request, error) || !CopyFrames(request, error)) {
        return std::nullopt;
    }
    if (request.writeReports) {
        fs::create_directories(request.folder / kReportsFolder);
        if (error = request.writeReports(request.folder / kReportsFolder); !error.empty()) {
            return std::nullopt;
        }
    }
    Manifest manifest;
    manifest.program = kProgramName;
    manifest.version = ProgramVersion();
    manifest.created = NowIso();
    const VolumeId volume = VolumeIdOf(request.recordings.front());
    manifest.volumeLabel = volume.label;
    manifest.volumeSerial = volume.serial;
    BundleResult result;
    // The digests are taken from the copies in the bundle, not from the source files. Paths are
    // stored with forward slashes, the form VerifyBundle uses when it looks for unlisted files.
    for (const fs::path& relative : ContentFiles(request.folder)) {
        const auto digest = DigestFile(request.folder / relative, error);
        if (!digest) {
            error = relative.string() + ": " + error;
            return std::nullopt;
        }
        manifest.files.push_back({relative.generic_string(), digest->size, digest->sha256});
        result.files.push_back(relative.generic_string());
    }
    // The same string is hashed, written and signed, so all three refer to identical bytes.
    const std::string json = ManifestJson(manifest);
    std::string details = "manifest sha256 " + Sha256Hex(json);
    if (const std::error_code failed = ReplaceFile(request.folder / kManifestName, json)) {
        error = std::string(kManifestName) + ": " + failed.message();
        return std::nullopt;
    }
    if (request.signingKey) {
        const auto signature = Sign(*request.signingKey, json, error);
        if (!signature) {
            return std::nullopt;
        }
        for (const auto& [name, bytes] : {std::pair{kSignatureName, signature->bytes},
                                          std::pair{kPublicKeyName, signature->publicPem}}) {
            if (const std::error_code failed = ReplaceFile(request.folder / name, bytes)) {
                error = std::string(name) + ": " + failed.message();
                return std::nullopt;
            }
        }
        result.keyFingerprint = KeyFingerprint(signature->publicPem);
        // VerifyBundle finds these values by their labels and ends each at a comma, as in
        // "manifest sha256 X, signature sha256 Y, key Z". A changed label or separator here must
        // be changed there too.
        details +=
            ", signature sha256 " + Sha256Hex(signature->bytes) + ", key " + result.keyFingerprint;
    }
    if (error = AppendCustody(request.folder, "created", details); !error.empty()) {
        return std::nullopt;
    }
    return result;
}

} // namespace

std::optional<BundleResult> MakeBundle(const BundleRequest& request, std::string& error) {
    if (request.recordings.empty()) {
        error = "no recordings";
        return std::nullopt;
    }
    std::error_code fsError;
    if (fs::exists(request.folder, fsError) && !fs::is_empty(request.folder, fsError)) {
        error = request.folder.string() + ": the folder exists and is not empty";
        return std::nullopt;
    }
    // False when the folder was already there, which later decides whether the cleanup removes the
    // folder itself or just its contents.
    const bool created = fs::create_directories(request.folder, fsError);
    if (fsError) {
        error = request.folder.string() + ": " + fsError.message();
        return std::nullopt;
    }
    std::optional<BundleResult> result;
    try {
        // The folder calls inside Fill use the throwing overloads, so a full disk or a denied
        // folder arrives here as an exception.
        result = Fill(request, error);
    } catch (const fs::filesystem_error& e) {
        error = e.what();
    }
    if (!result) {
        // Nothing half made stays behind: the folder goes, or its contents when it
        // was there (empty) before.
        if (created) {
            fs::remove_all(request.folder, fsError);
        } else {
            for (const auto& entry : fs::directory_iterator(request.folder, fsError)) {
                fs::remove_all(entry.path(), fsError);
            }
        }
    }
    return result;
}

} // namespace evidence
