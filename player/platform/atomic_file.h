// Replacing a small file whole, so that a failure never leaves it half written or empty.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string_view>
#include <system_error>

// Writes up to `size` bytes to a descriptor; returns the count written, or -1 with errno set
// (the contract of ::write). Tests pass one that fails part-way.
using WriteFunction = std::function<ssize_t(int fd, const void* data, std::size_t size)>;

// Writes `contents` to a new file beside `path`, flushes it to the device and renames it over
// `path`. On any failure the temporary file is removed, `path` is left exactly as it was and
// the result is the system's error; empty on success.
std::error_code ReplaceFile(const std::filesystem::path& path, std::string_view contents,
                            const WriteFunction& write = ::write);
