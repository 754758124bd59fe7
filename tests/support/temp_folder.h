// A temporary working folder for one test, shared by the fixtures whose tests
// write and read their own files (config.ini, maps, scripts, pictures).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class TempWorkFolder {
public:
    // Makes vantrel-<tag>-XXXXXX under the system temporary folder and makes
    // it the working directory; a folder that cannot be made fails the test.
    void EnterTempFolder(const std::string& tag);
    // Goes back to the working directory of before and removes the folder.
    void LeaveTempFolder();

    const std::filesystem::path& dir() const { return dir_; }

    // Writes the bytes to name, making its folders first.
    static void WriteFile(const std::string& name, const std::string& bytes);
    static void WriteFile(const std::string& name, const std::vector<unsigned char>& bytes);
    // The whole file, or nothing when it cannot be read.
    static std::string ReadFile(const std::string& name);

private:
    std::filesystem::path oldDir_;
    std::filesystem::path dir_;
};
