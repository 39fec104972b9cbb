// Where each kind of file lies in an evidence bundle folder.
#pragma once

namespace evidence {

inline constexpr const char* kManifestName = "manifest.json";
inline constexpr const char* kSignatureName = "manifest.json.sig";
inline constexpr const char* kPublicKeyName = "public_key.pem";
inline constexpr const char* kRecordingsFolder = "recordings";
inline constexpr const char* kCardFolder = "card";
inline constexpr const char* kLosslessFolder = "lossless";
inline constexpr const char* kReportsFolder = "reports";

// The card's files copied beside the recordings when present: relative to the card
// folder, which holds the recordings' folder ("data").
inline constexpr const char* kCardFiles[] = {"data/recinfo", "data/recinfo.bak",
                                             "configs/basic_conf"};

} // namespace evidence
