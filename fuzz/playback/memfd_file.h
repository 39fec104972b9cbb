// The fuzz input as a file the reader can open by name: an in-memory file
// (memfd), reached through /proc/self/fd. One per process, refilled per input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

class MemfdFile {
public:
    MemfdFile() : m_fd(memfd_create("asd", 0)) {
        if (m_fd < 0) {
            std::abort();
        }
        m_path = "/proc/self/fd/" + std::to_string(m_fd);
    }
    ~MemfdFile() { close(m_fd); }
    MemfdFile(const MemfdFile&) = delete;
    MemfdFile& operator=(const MemfdFile&) = delete;

    // Replaces the file's bytes; each open by path starts at offset 0.
    void Fill(const std::uint8_t* data, std::size_t size) {
        if (ftruncate(m_fd, 0) != 0) {
            std::abort();
        }
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = pwrite(m_fd, data + done, size - done, static_cast<off_t>(done));
            if (n <= 0) {
                std::abort();
            }
            done += static_cast<std::size_t>(n);
        }
    }
    const std::string& Path() const { return m_path; }
    static const char* Directory() { return "/proc/self/fd"; }
    std::string Name() const { return std::to_string(m_fd); }

private:
    int m_fd;
    std::string m_path;
};
