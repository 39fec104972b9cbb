// Runs asdtool in the test's own process, as main() does, capturing its output.
#pragma once

#include "asdtool_app.h"

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

struct CommandRun {
    int status;
    std::string out;
    std::string err;
};

inline CommandRun Asdtool(std::vector<std::string> args) {
    std::ostringstream out, err;
    auto* oldOut = std::cout.rdbuf(out.rdbuf());
    auto* oldErr = std::cerr.rdbuf(err.rdbuf());
    args.insert(args.begin(), "asdtool");
    std::vector<const char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    const int status = RunAsdtool(static_cast<int>(argv.size()), argv.data());
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    return {status, out.str(), err.str()};
}
