/*
 * Gives a test a working folder of its own and takes it away again. Entering creates the folder,
 * notes it in a process-wide list and only then changes directory; leaving undoes this in reverse.
 * Relative names given to the read and write helpers resolve against the working directory, so
 * they land in the folder only between those two calls.
 */
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace {

// The folders not yet left, removed when the program ends: a death-test child
// ends through exit() inside the test and never reaches its TearDown.
std::vector<std::filesystem::path>& OpenFolders() {
    struct Folders {
        std::vector<std::filesystem::path> list;
        ~Folders() {
            // The error_code overload reports failure without throwing, since an exception leaving
            // a destructor would terminate the program.
            std::error_code ignored;
            for (const auto& dir : list) std::filesystem::remove_all(dir, ignored);
        }
    };
    static Folders folders;
    return folders.list;
}

}  // namespace

void TempWorkFolder::EnterTempFolder(const std::string& tag) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("vantrel-" + tag + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so pattern then holds the real name. On failure the
    // assertion returns from here with dir_ still empty, which LeaveTempFolder takes as nothing to
    // undo.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << pattern;
    dir_ = pattern;
    OpenFolders().push_back(dir_);
    oldDir_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
}

void TempWorkFolder::LeaveTempFolder() {
    if (dir_.empty()) return;  // never entered
    std::filesystem::current_path(oldDir_);
    std::filesystem::remove_all(dir_);
    auto& open = OpenFolders();
    open.erase(std::remove(open.begin(), open.end(), dir_), open.end());
    dir_.clear();
}

void TempWorkFolder::WriteFile(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path(name);
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

void TempWorkFolder::WriteFile(const std::string& name, const std::vector<unsigned char>& bytes) {
    WriteFile(name, std::string(bytes.begin(), bytes.end()));
}

std::string TempWorkFolder::ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
