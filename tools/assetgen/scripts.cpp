// Scripts and maps: written in UTF-8 under content/, stored in data/ as
// Shift_JIS (CP932), the encoding the game reads.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "assetgen.h"
#include "sjis.h"

namespace fs = std::filesystem;

namespace {

// The whole file is converted in memory before the target is opened, so a character that fails
// leaves any earlier output as it was.
bool ConvertFile(const fs::path& source, const fs::path& target) {
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read\n", source.string().c_str());
        return false;
    }
    std::string out, line, converted;
    int lineNo = 0;
    // Splitting at newlines cannot cut a UTF-8 character, whose later bytes are all 0x80 or above.
    // A carriage return before the newline stays in the line and is converted with it.
    while (std::getline(in, line)) {
        ++lineNo;
        size_t bad = 0;
        if (!Utf8ToCp932(line, converted, bad)) {
            // bad counts from 0 within this line, so for "abé" it is 2 and the message says byte
            // 3.
            std::fprintf(stderr, "%s:%d: character at byte %zu has no Shift_JIS form\n", source.string().c_str(),
                         lineNo, bad + 1);
            return false;
        }
        out += converted;
        // Puts back what getline removed; a last line without a newline gains one.
        out += '\n';
    }
    fs::create_directories(target.parent_path());
    std::ofstream file(target, std::ios::binary);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!file) {
        std::fprintf(stderr, "%s: cannot write\n", target.string().c_str());
        return false;
    }
    return true;
}

// Files under dir (recursively) with the extension, sorted so the output is the same every run.
std::vector<fs::path> FilesIn(const fs::path& dir, const std::string& extension, bool recursive) {
    std::vector<fs::path> files;
    std::error_code ec;
    // A missing folder yields an empty list; without this check the iterators below would throw.
    if (!fs::is_directory(dir, ec)) return files;
    auto add = [&](const fs::directory_entry& e) {
        if (e.is_regular_file() && e.path().extension() == extension) files.push_back(e.path());
    };
    if (recursive) {
        for (const auto& e : fs::recursive_directory_iterator(dir)) add(e);
    } else {
        for (const auto& e : fs::directory_iterator(dir)) add(e);
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

bool GenerateScripts(const GenPaths& paths) {
    const fs::path content(paths.content), out(paths.out);
    std::vector<std::pair<fs::path, fs::path>> jobs;  // source, target
    for (const fs::path& f : FilesIn(content, ".sin", false)) jobs.emplace_back(f, out / f.filename());
    for (const char* dir : {"scripts", "maps"}) {
        const char* ext = std::string(dir) == "maps" ? ".txt" : ".sin";
        for (const fs::path& f : FilesIn(content / dir, ext, true))
            jobs.emplace_back(f, out / dir / fs::relative(f, content / dir));
    }
    if (jobs.empty()) {
        std::fprintf(stderr, "%s: no scripts found\n", content.string().c_str());
        return false;
    }
    // The English story, content/en/ into data/en/, beside the help cards
    // there. Its scripts are written anew each time, so that a chapter
    // removed from content/en/ is not played from an old copy.
    std::error_code ec;
    fs::remove(out / "en" / "test.sin", ec);
    fs::remove_all(out / "en" / "scripts", ec);
    for (const fs::path& f : FilesIn(content / "en", ".sin", false)) jobs.emplace_back(f, out / "en" / f.filename());
    for (const fs::path& f : FilesIn(content / "en" / "scripts", ".sin", true))
        jobs.emplace_back(f, out / "en" / "scripts" / fs::relative(f, content / "en" / "scripts"));
    for (const auto& [source, target] : jobs)
        if (!ConvertFile(source, target)) return false;
    return true;
}
