// The bundle's manifest.json: every file of the bundle with its size and SHA-256, the
// program that made it and when, and the card it came from when known.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace evidence {

struct ManifestEntry {
    std::string path; // relative to the bundle folder, '/' between folders
    std::uint64_t size = 0;
    std::string sha256;
};

struct Manifest {
    std::string program;
    std::string version;
    std::string created;      // ISO 8601 UTC
    std::string volumeLabel;  // empty when unknown
    std::string volumeSerial; // empty when unknown
    std::vector<ManifestEntry> files;
};

std::string ManifestJson(const Manifest& manifest);

// Reads a manifest. Nothing, and why, when the text is not one: not JSON, a missing
// or mistyped key, or a path that could leave the bundle (absolute, empty, with a
// "." or ".." component, or a backslash) or that comes twice.
std::optional<Manifest> ParseManifest(const std::string& text, std::string& error);

// True for a relative path of plain names below the bundle folder.
bool IsSafeBundlePath(const std::string& path);

} // namespace evidence
