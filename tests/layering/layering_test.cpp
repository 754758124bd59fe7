// Which folder of src/ may include which: platform at the bottom, core on
// platform, the play folders on core, script on the play folders, menu on
// script, the autoplay on the view of the play and the menus, app on everything. A folder never includes one above it, and only
// platform includes SDL.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Folder -> the other folders its files may include.
const std::map<std::string, std::set<std::string>>& AllowedIncludes() {
    static const std::map<std::string, std::set<std::string>> table = {
        {"platform", {}},
        {"core", {"platform"}},
        // chara and world use each other's base classes and lists; enemy uses both.
        {"chara", {"platform", "core", "world"}},
        {"world", {"platform", "core", "chara"}},
        {"enemy", {"platform", "core", "chara", "world"}},
        {"script", {"platform", "core", "chara", "world", "enemy"}},
        {"menu", {"platform", "core", "chara", "world", "enemy", "script"}},
        // The autoplay plays as a person does: through script/play_view.h and the
        // menus, never the world's lists or classes.
        {"autoplay", {"platform", "core", "script", "menu"}},
        {"app", {"platform", "core", "chara", "world", "enemy", "script", "menu", "autoplay"}},
    };
    return table;
}

struct Include {
    std::string target;  // the folder named by a quoted include ("world/map.h" -> world)
    bool sdl = false;    // an angle include of an SDL header
};

// The folder a quoted include names, or what an angle include brings in.
std::optional<Include> ParseIncludeLine(const std::string& line) {
    static const std::regex quoted(R"(^\s*#\s*include\s*"([^"/]+)/[^"]+")");
    static const std::regex angled(R"(^\s*#\s*include\s*<(SDL[^>]*)>)");
    std::smatch match;
    if (std::regex_search(line, match, quoted)) return Include{match[1].str(), false};
    if (std::regex_search(line, match, angled)) return Include{"", true};
    return std::nullopt;
}

// Empty when the include is allowed, else why it is not.
std::string CheckInclude(const std::string& folder, const Include& include) {
    if (include.sdl) return folder == "platform" ? "" : "only src/platform includes SDL";
    if (include.target == folder) return "";
    const auto& table = AllowedIncludes();
    const auto rules = table.find(folder);
    if (rules == table.end()) return "src/" + folder + " is not in the layering table";
    if (!table.contains(include.target)) return "";  // not a folder of src/ (a test or tool header)
    if (!rules->second.contains(include.target)) return "src/" + folder + " may not include src/" + include.target;
    return "";
}

TEST(Layering, TheTableJudgesIncludeLines) {
    struct Case {
        const char* folder;
        const char* line;
        bool allowed;
    };
    const Case cases[] = {
        {"world", "#include \"world/map.h\"", true},
        {"world", "#include \"chara/chara.h\"", true},
        {"chara", "#include \"world/world.h\"", true},
        {"enemy", "#include \"chara/enemy_chara.h\"", true},
        {"world", "#include \"enemy/slime.h\"", false},
        {"chara", "#include \"script/stage.h\"", false},
        {"core", "#include \"menu/menu.h\"", false},
        {"platform", "#include \"core/frame.h\"", false},
        {"script", "#include \"menu/screens.h\"", false},
        {"app", "#include \"menu/menu.h\"", true},
        {"autoplay", "#include \"script/play_view.h\"", true},
        {"autoplay", "#include \"world/world.h\"", false},
        {"autoplay", "#include \"enemy/laser.h\"", false},
        {"menu", "#include \"autoplay/autoplay.h\"", false},
        {"app", "#include \"autoplay/autoplay.h\"", true},
        {"platform", "#include <SDL.h>", true},
        {"core", "#include <SDL_image.h>", false},
        {"core", "  #  include \"platform/platform.h\"  // note", true},
    };
    for (const Case& c : cases) {
        const auto include = ParseIncludeLine(c.line);
        ASSERT_TRUE(include) << c.line;
        EXPECT_EQ(CheckInclude(c.folder, *include).empty(), c.allowed) << c.folder << ": " << c.line;
    }
    EXPECT_FALSE(ParseIncludeLine("#include <vector>"));
    EXPECT_FALSE(ParseIncludeLine("// #include \"menu/menu.h\" is not a line of code"));
}

TEST(Layering, NoFolderOfSrcIncludesOneAboveIt) {
    const fs::path root = VANTREL_SOURCE_DIR;
    std::vector<std::string> violations;
    std::set<std::string> folders;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        const fs::path relative = fs::relative(entry.path(), root);
        const std::string folder = relative.begin()->string();
        folders.insert(folder);
        std::ifstream file(entry.path());
        std::string line;
        for (int number = 1; std::getline(file, line); ++number) {
            const auto include = ParseIncludeLine(line);
            if (!include) continue;
            const std::string why = CheckInclude(folder, *include);
            if (!why.empty())
                violations.push_back(relative.string() + ":" + std::to_string(number) + ": " + why + ": " + line);
        }
    }
    EXPECT_GE(folders.size(), AllowedIncludes().size()) << "the scan found too few folders under " << root;
    std::string report;
    for (const std::string& v : violations) report += v + "\n";
    EXPECT_TRUE(violations.empty()) << report;
}

}  // namespace
