// Making an evidence bundle: one new folder holding bit-exact copies of the recordings
// and the card's index and settings files, the lossless copies of the frames, any
// reports, manifest.json over all of them, optionally its Ed25519 signature and the
// public key, and custody.log.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace evidence {

// Writes the reports into the folder given; an error text, "" on success.
using ReportWriter = std::function<std::string(const std::filesystem::path& reportsFolder)>;

struct BundleRequest {
    std::vector<std::filesystem::path> recordings;
    std::filesystem::path folder; // created; refused when it exists and is not empty
    std::optional<std::filesystem::path> signingKey;
    ReportWriter writeReports; // may be empty
};

struct BundleResult {
    std::vector<std::string> files; // the manifest's paths
    std::string keyFingerprint;     // of the signing key; empty when not signed
};

// Nothing, and what failed in `error`, when the bundle cannot be made whole; the
// folder is then removed if this call created it.
std::optional<BundleResult> MakeBundle(const BundleRequest& request, std::string& error);

} // namespace evidence
