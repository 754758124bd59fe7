// A fresh game on a fresh headless platform and an empty working directory
// for every test of the start-up and frame services.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../game_reset.h"
#include "core/config.h"
#include "core/frame.h"
#include "platform/headless_backend.h"

class AppTest : public testing::Test {
protected:
    void SetUp() override {
        ResetGameForTest();
        oldDir_ = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-app-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        std::filesystem::current_path(dir_);
    }

    void TearDown() override {
        std::filesystem::current_path(oldDir_);
        std::filesystem::remove_all(dir_);
    }

    static void WriteFile(const std::string& name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }

    static std::string ReadFile(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path oldDir_;
    std::filesystem::path dir_;
};
