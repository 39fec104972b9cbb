// Runs asdtool in the test's own process, as main() does, capturing its output.
#pragma once

#include "asdtool_app.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

struct CommandRun {
    int status;
    std::string out;
    std::string err;
};

// Calls asdtool's entry point with `args` after the program's name.
inline int RunAsdtoolWith(std::vector<std::string> args) {
    args.insert(args.begin(), "asdtool");
    std::vector<const char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    return RunAsdtool(static_cast<int>(argv.size()), argv.data());
}

inline CommandRun Asdtool(std::vector<std::string> args) {
    std::ostringstream out, err;
    auto* oldOut = std::cout.rdbuf(out.rdbuf());
    auto* oldErr = std::cerr.rdbuf(err.rdbuf());
    const int status = RunAsdtoolWith(std::move(args));
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    return {status, out.str(), err.str()};
}

// Runs asdtool with its standard output on /dev/full, where every write fails with
// ENOSPC; what it wrote to standard error is captured.
inline CommandRun AsdtoolOnAFullDevice(std::vector<std::string> args) {
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ::dup2(full, STDOUT_FILENO);
    ::close(full);
    std::ostringstream err;
    auto* oldErr = std::cerr.rdbuf(err.rdbuf());
    const int status = RunAsdtoolWith(std::move(args));
    std::cerr.rdbuf(oldErr);
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    std::clearerr(stdout);
    std::cout.clear();
    return {status, "", err.str()};
}
