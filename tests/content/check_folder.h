// The data check's fixtures: a throw-away working directory named after the
// test, whose files are written in Shift_JIS, as the generator writes data/.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sjis.h"

class CheckFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::temp_directory_path() /
                ("vantrel_" + std::string(test->test_suite_name()) + "_" + test->name());
        std::filesystem::remove_all(root_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    void Write(const std::string& name, const std::string& utf8) {
        std::string bytes;
        size_t bad = 0;
        ASSERT_TRUE(Utf8ToCp932(utf8, bytes, bad)) << name;
        std::filesystem::create_directories((root_ / name).parent_path());
        std::ofstream(root_ / name, std::ios::binary) << bytes;
    }

    std::filesystem::path root_;
};

// The problems one a line, for failure messages and whole comparisons.
inline std::string Joined(const std::vector<std::string>& problems) {
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    return all;
}
