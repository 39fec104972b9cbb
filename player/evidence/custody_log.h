// custody.log: one line per action on a bundle, appended, never rewritten. Fields are
// separated by tabs: UTC time, user, action, details, and a chain value, the SHA-256
// of the previous line's chain value and this line's other fields, so that a changed,
// removed or cut line breaks the chain from there on.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace evidence {

inline constexpr const char* kCustodyLogName = "custody.log";

struct CustodyEntry {
    std::string time;
    std::string user;
    std::string action; // "created", "verified"
    std::string details;
};

// Appends one line for `action` by the current user now. An error text, "" on success.
std::string AppendCustody(const std::filesystem::path& bundle, const std::string& action,
                          const std::string& details);

// The log's entries when its chain holds; nothing, and the first broken line's number
// in `error`, when it does not.
std::optional<std::vector<CustodyEntry>> ReadCustody(const std::filesystem::path& bundle,
                                                     std::string& error);

} // namespace evidence
