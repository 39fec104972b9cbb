/*
 * Writes and checks a log whose lines are linked by hashes. AppendCustody and ReadCustody share
 * Body and NextChain, so the writer and the reader hash exactly the same text; a change to either
 * function makes existing logs fail. The first line is chained to an empty value, and each later
 * one to the chain value that ends the line before it.
 */
#include "custody_log.h"

#include "capture_stamp.h"
#include "sha256.h"

#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>

namespace evidence {

namespace {

std::string CurrentUser() {
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[4096];
    // A user without an entry gives a return of 0 with `found` null, so both are tested; the
    // fallback reads like "uid 1000". The name points into the local buffer and is copied into the
    // returned string.
    if (getpwuid_r(geteuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr) {
        return found->pw_name;
    }
    return "uid " + std::to_string(geteuid());
}

// Tabs and line ends inside a field would break the line's form.
std::string Field(std::string text) {
    for (char& c : text) {
        if (c == '\t' || c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return text;
}

// The field order must match the order in which ReadCustody splits a line, as the reader rebuilds
// this text from the parsed fields.
std::string Body(const CustodyEntry& entry) {
    return Field(entry.time) + "\t" + Field(entry.user) + "\t" + Field(entry.action) + "\t" +
           Field(entry.details);
}

std::string NextChain(const std::string& previous, const std::string& body) {
    return Sha256Hex(previous + "\n" + body);
}

} // namespace

// An empty log gives an empty list, not an error; a caller that needs a certain entry has to look
// for it.
std::optional<std::vector<CustodyEntry>> ReadCustody(const std::filesystem::path& bundle,
                                                     std::string& error) {
    std::ifstream in(bundle / kCustodyLogName, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return std::nullopt;
    }
    std::vector<CustodyEntry> entries;
    std::string chain;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) { // ends at the end of the file
        ++number;
        std::istringstream fields(line);
        CustodyEntry entry;
        std::string stated;
        // in.good() is false when the line ended at the end of the file instead of at a line end,
        // so a last line cut off just before its line end is refused even if its hash fits.
        const bool whole =
            std::getline(fields, entry.time, '\t') && std::getline(fields, entry.user, '\t') &&
            std::getline(fields, entry.action, '\t') && std::getline(fields, entry.details, '\t') &&
            std::getline(fields, stated) && in.good() && stated == NextChain(chain, Body(entry));
        if (!whole) {
            error = "line " + std::to_string(number) + " does not follow from the lines before it";
            return std::nullopt;
        }
        chain = stated;
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string AppendCustody(const std::filesystem::path& bundle, const std::string& action,
                          const std::string& details) {
    const std::filesystem::path file = bundle / kCustodyLogName;
    // The chain goes on from the last line as written, whole or not: a broken log stays
    // visibly broken.
    std::string previous;
    {
        std::ifstream in(file, std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            const auto tab = line.rfind('\t');
            // The chain value is what follows the last tab. With no log yet the loop does not run,
            // and the new line starts a chain from the empty value.
            previous = tab == std::string::npos ? std::string() : line.substr(tab + 1);
        }
    }
    const auto now =
        std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
    const CustodyEntry entry{IsoCaptureTime(now.time_since_epoch().count()), CurrentUser(), action,
                             details};
    const std::string body = Body(entry);
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out << body << "\t" << NextChain(previous, body) << "\n";
    // Closing flushes the buffered line, so a failed write shows in the test below.
    out.close();
    if (!out) {
        return file.string() + ": the line could not be appended";
    }
    return {};
}

} // namespace evidence
