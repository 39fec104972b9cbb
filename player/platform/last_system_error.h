// The error the last failed system or C library call left in errno.
#pragma once

#include <cerrno>
#include <system_error>

inline std::error_code LastSystemError() {
    return {errno, std::generic_category()};
}
