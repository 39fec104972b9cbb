// An empty folder of its own for the running test, below the build's test folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

inline std::filesystem::path TestFolder() {
    namespace fs = std::filesystem;
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    const char* base = std::getenv("ASD_TEST_TMP");
    fs::path folder = fs::path(base ? base : fs::temp_directory_path().string()) /
                      (std::string(info->test_suite_name()) + "." + info->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}
