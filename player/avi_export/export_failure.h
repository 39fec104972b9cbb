// A file of an export whose writing failed, and the words that say so.
#pragma once

#include <string>
#include <system_error>
#include <vector>

struct ExportFailure {
    std::string path;      // the AVI file
    std::error_code error; // its first failure
};

// "<path>: <error text>; the file keeps what was written before the failure"
std::string DescribeFailure(const ExportFailure& failure);
