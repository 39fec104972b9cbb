/*
 * Copies a file and accepts the copy only when reading it back gives the same size and SHA-256.
 * Copy hashes the source's bytes while writing them, so the source is read once; CopyVerified then
 * digests the target with DigestFile and compares. On failure the target is removed, but only if
 * this call created it.
 */
#include "verified_copy.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace evidence {

namespace {

constexpr std::size_t kBlock = 1 << 20;

// Writes the whole buffer; false with errno set when the system refuses.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) { // each pass writes at least a byte or returns
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A write that returns 0 sets no errno, so one is supplied for the caller's message.
            if (n == 0) {
                errno = EIO;
            }
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<FileDigest> Copy(const std::filesystem::path& from, const std::filesystem::path& to,
                               bool& created, std::string& error) {
    // Opened before the target, so that a source that cannot be opened leaves no empty target
    // behind.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(from.c_str(), "rb"), std::fclose);
    if (!in) {
        error = from.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // O_EXCL refuses an existing target; created is then still false, and the caller leaves that
    // file alone.
    const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = to.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    created = true;
    std::vector<char> buffer(kBlock);
    Sha256 hash;
    FileDigest digest;
    bool written = true;
    for (;;) { // ends at the end of the source, its read error or a failed write
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), in.get());
        hash.Add(buffer.data(), got);
        digest.size += got;
        if (!WriteAll(fd, buffer.data(), got)) {
            written = false;
            break;
        }
        // A source of 2.5 MiB comes as two full blocks and a half one, which ends the loop; an
        // empty one ends on the first pass.
        if (got < buffer.size()) {
            break;
        }
    }
    // If the write failed, fsync is skipped, so errno still holds the write's error.
    if (!written || ::fsync(fd) != 0) {
        error = to.string() + ": " + std::strerror(errno);
        ::close(fd);
        return std::nullopt;
    }
    if (::close(fd) != 0) {
        error = to.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // A read error also ends the loop with a short block, so without this check a truncated copy
    // would pass: its digest would match the part that was read.
    if (std::ferror(in.get())) {
        error = from.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    digest.sha256 = hash.Hex();
    return digest;
}

} // namespace

std::optional<FileDigest> CopyVerified(const std::filesystem::path& from,
                                       const std::filesystem::path& to, std::string& error) {
    bool created = false;
    auto copied = Copy(from, to, created, error);
    if (copied) {
        std::string readError;
        const auto readBack = DigestFile(to, readError);
        if (!readBack) {
            // Resetting the result is what leads to the removal below.
            error = to.string() + ": cannot be read back: " + readError;
            copied.reset();
        } else if (readBack->size != copied->size || readBack->sha256 != copied->sha256) {
            error = to.string() + ": the copy read back differs from " + from.string();
            copied.reset();
        }
    }
    if (!copied && created) {
        // The error_code form does not throw, and a failed removal leaves the first error's text
        // in place.
        std::error_code ignored;
        std::filesystem::remove(to, ignored);
    }
    return copied;
}

} // namespace evidence
