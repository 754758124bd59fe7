// The generator's last step: check what it wrote, from the main script down.
#include <cstdio>
#include <filesystem>

#include "assetgen.h"
#include "data_check.h"

bool CheckData(const GenPaths& paths) {
    namespace fs = std::filesystem;
    // The game runs in the folder that holds data/, and names its files from there.
    fs::path out = fs::absolute(paths.out).lexically_normal();
    if (out.filename().empty()) out = out.parent_path();
    DataCheckSetup setup;
    setup.workDir = out.parent_path().string();
    std::vector<std::string> problems = CheckGameData(setup);
    for (std::string& p : CheckEnglishData(setup)) problems.push_back(std::move(p));
    for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    return problems.empty();
}
