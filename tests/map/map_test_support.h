// Folders and files for the map tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace map_test {

namespace fs = std::filesystem;

// An empty folder of its own for the running test, below the build's test folder.
inline fs::path TestFolder() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    const char* base = std::getenv("ASD_TEST_TMP");
    fs::path folder = fs::path(base ? base : fs::temp_directory_path().string()) /
                      (std::string(info->test_suite_name()) + "." + info->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace map_test
