/*
 * Turns a bundle's manifest into JSON text and reads such text back. Writing checks nothing;
 * reading checks the size, path, uniqueness and digest of each file entry as it comes and stops at
 * the first one that does not fit, with the reason in the error text. The path rule is also open
 * to other callers.
 */
#include "manifest.h"

#include <nlohmann/json.hpp>

#include <set>
#include <sstream>

namespace evidence {

namespace {

// Only lower-case digits pass, the form that Sha256::Hex writes, so 64 characters with an "A"
// among them are refused.
bool IsHexDigest(const std::string& text) {
    return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

} // namespace

bool IsSafeBundlePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find('\0') != std::string::npos) {
        return false;
    }
    std::istringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        // An empty part comes from a doubled slash: "a//b" splits into "a", "" and "b".
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
    }
    // getline yields no empty part after a final slash, so "a/" passes the loop with just "a" and
    // has to be refused here.
    return path.back() != '/';
}

std::string ManifestJson(const Manifest& manifest) {
    nlohmann::ordered_json files = nlohmann::ordered_json::array();
    for (const ManifestEntry& entry : manifest.files) {
        files.push_back({{"path", entry.path}, {"size", entry.size}, {"sha256", entry.sha256}});
    }
    nlohmann::ordered_json volume = nullptr;
    // Null stands for a card of which nothing is known; when just one of the two is known, the
    // other is written as an empty string.
    if (!manifest.volumeLabel.empty() || !manifest.volumeSerial.empty()) {
        volume = {{"label", manifest.volumeLabel}, {"serial", manifest.volumeSerial}};
    }
    // ordered_json keeps the keys in this order in the text; plain json would sort them by name.
    const nlohmann::ordered_json json = {
        {"program", manifest.program},
        {"version", manifest.version},
        {"created", manifest.created},
        {"volume", volume},
        {"files", files},
    };
    return json.dump(2) + "\n";
}

std::optional<Manifest> ParseManifest(const std::string& text, std::string& error) {
    // With exceptions off, bad JSON gives a discarded value instead of a throw.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    // at() throws on a missing key and get() on a wrong type; the catch below turns both into an
    // error text.
    try {
        Manifest manifest;
        manifest.program = json.at("program").get<std::string>();
        manifest.version = json.at("version").get<std::string>();
        manifest.created = json.at("created").get<std::string>();
        const nlohmann::json& volume = json.at("volume");
        if (!volume.is_null()) {
            manifest.volumeLabel = volume.at("label").get<std::string>();
            manifest.volumeSerial = volume.at("serial").get<std::string>();
        }
        std::set<std::string> seen;
        for (const nlohmann::json& file : json.at("files")) {
            // A size that is not a whole number of bytes would not convert.
            if (!file.at("size").is_number_unsigned()) {
                error = "a size that is not a whole number of bytes";
                return std::nullopt;
            }
            ManifestEntry entry{file.at("path").get<std::string>(),
                                file.at("size").get<std::uint64_t>(),
                                file.at("sha256").get<std::string>()};
            if (!IsSafeBundlePath(entry.path)) {
                error = "refused path \"" + entry.path + "\": not a plain path inside the bundle";
                return std::nullopt;
            }
            if (!seen.insert(entry.path).second) {
                error = "\"" + entry.path + "\" is listed twice";
                return std::nullopt;
            }
            if (!IsHexDigest(entry.sha256)) {
                error = "\"" + entry.path + "\" has no SHA-256 of 64 hex digits";
                return std::nullopt;
            }
            manifest.files.push_back(std::move(entry));
        }
        return manifest;
    } catch (const nlohmann::json::exception& e) {
        error = std::string("malformed manifest: ") + e.what();
        return std::nullopt;
    }
}

} // namespace evidence
