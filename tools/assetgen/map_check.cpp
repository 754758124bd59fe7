// Map files: the block form (blocks, tile strip, tile size) and the decoration
// form (another map, then images and their places up to "end").
#include <algorithm>
#include <cstdlib>

#include "check_support.h"

namespace {

constexpr size_t kMaxToken = 47;      // bytes of one name in a map file
// A directory of 59 bytes and a name of 47 make 106, so a pair within both limits also fits
// kMaxComposed. The messages in Name spell out 47 and 107, so they must change together with these
// constants.
constexpr size_t kMaxDirectory = 59;  // bytes of a map file's directory part
constexpr size_t kMaxComposed = 107;  // bytes of a directory plus a name

// Reads one map file word by word and reports what it finds under that file's name and the line of
// the last word read. The first number picks the form: 0 or more leads to BlockForm, -1 to
// DecorationForm, which checks the map it names through CheckMapFile with a new checker one level
// deeper. The problem list, the list of seen maps and the shape are shared down that chain, so the
// blocks of the innermost map reach the first caller's shape.
class MapChecker {
public:
    MapChecker(const std::string& workDir, const std::string& gameName, const std::string& scriptDir,
               ProblemList& problems, std::vector<std::string>& seen, int depth, MapShape* shape)
        : workDir_(workDir), gameName_(gameName), scriptDir_(scriptDir), problems_(problems), seen_(seen),
          depth_(depth), shape_(shape), mapDir_(DirectoryPart(gameName)), shown_(ToFsPath("", gameName)) {}

    void Run() {
        if (!reader_.Open(ToFsPath(workDir_, gameName_))) return Problem("cannot be read");
        if (mapDir_.size() > kMaxDirectory) Problem("directory part is longer than " + std::to_string(kMaxDirectory) + " bytes");
        int n = 0;
        if (!Int("block count", n)) return;
        if (n >= 0) return BlockForm(n);
        if (n == -1) return DecorationForm();
        Problem("first number " + std::to_string(n) + " is neither a block count nor -1");
    }

private:
    void Problem(const std::string& what) { problems_.Add(shown_, line_, what); }

    bool Word(const char* what, std::string& word) {
        if (reader_.Next(word, line_)) return true;
        Problem(std::string("ends before the ") + what);
        return false;
    }

    bool Int(const char* what, int& value) {
        std::string word;
        if (!Word(what, word)) return false;
        char* end = nullptr;
        long v = std::strtol(word.c_str(), &end, 10);
        // The first test catches a word without a leading number, the second one with something
        // after it: "12x" stops at the x. On failure value keeps what the caller put there.
        if (end == word.c_str() || *end != '\0') {
            Problem(std::string(what) + " '" + word + "' is not a number");
            return false;
        }
        value = static_cast<int>(v);
        return true;
    }

    // Name checked for size, then looked for as written and with each prefix.
    bool Name(const char* what, std::string& name, const std::vector<std::string>& prefixes) {
        if (!Word(what, name)) return false;
        if (name.size() > kMaxToken) Problem(std::string(what) + " '" + name + "' is longer than 47 bytes");
        // Length problems are only reported; the search below still runs. Every prefix is
        // measured, even if the name is then found without one.
        for (const std::string& p : prefixes)
            if (p.size() + name.size() > kMaxComposed) Problem(std::string(what) + " with '" + p + "' is longer than 107 bytes");
        // The name as written wins over the prefixes, which are tried in order. On success name
        // holds the path that was found, and DecorationForm opens the inner map by it.
        if (GameFileExists(workDir_, name)) return true;
        for (const std::string& p : prefixes) {
            if (GameFileExists(workDir_, p + name)) {
                name = p + name;
                return true;
            }
        }
        Problem(std::string(what) + " '" + ToUtf8(name) + "' not found");
        return false;
    }

    void BlockForm(int n) {
        for (int i = 0; i < n; ++i) {
            int kind = 0, x = 0, y = 0, w = 0, h = 0;
            // A count larger than the real number of blocks makes this read the strip's name as a
            // number, which ends the check of this file. Blocks read until then stay in the shape.
            if (!Int("block kind", kind) || !Int("block x", x) || !Int("block y", y) || !Int("block width", w) ||
                !Int("block height", h))
                return;
            if (kind != 0 && kind != 1 && kind != 3 && kind != 4) Problem("block kind " + std::to_string(kind) + " has no effect");
            if (w < 1 || h < 1) Problem("block of " + std::to_string(w) + "x" + std::to_string(h) + " tiles");
            if (shape_) shape_->blocks.push_back({kind, x, y, w, h});
        }
        std::string tiles;
        // The result is ignored because the tile size follows the name whether or not the strip
        // exists.
        Name("tile strip", tiles, {mapDir_, scriptDir_, "data\\"});
        int tileSize = 0;
        if (Int("tile size", tileSize) && tileSize < 1) Problem("tile size below 1");
        if (shape_) shape_->tileSize = tileSize;
    }

    void DecorationForm() {
        std::string inner;
        if (Name("map", inner, {mapDir_, scriptDir_})) {
            if (depth_ >= 8) return Problem("maps nest too deeply");
            if (std::find(seen_.begin(), seen_.end(), inner) == seen_.end()) {
                // Entered before the descent, so a map that leads back to itself is found in the
                // list. With no shape to fill, the descent ends there; otherwise the depth limit
                // ends it.
                seen_.push_back(inner);
                CheckMapFile(workDir_, inner, scriptDir_, problems_, seen_, depth_ + 1, shape_);
            } else if (shape_) {  // checked before: read again only for its blocks
                ProblemList already;
                // An empty list lets the maps further in be followed again, down to the one that
                // holds the blocks.
                std::vector<std::string> none;
                CheckMapFile(workDir_, inner, scriptDir_, already, none, depth_ + 1, shape_);
            }
        }
        bool haveImage = false;
        std::string token;
        while (reader_.Next(token, line_)) {
            if (token == "gazoudata:") {
                int w = 0, h = 0;
                // After a missing image its width and height are still unread; the loop passes
                // over them as words it does not know.
                if (!Name("decoration image", token, {mapDir_, scriptDir_, "data\\"})) continue;
                if (!Int("image width", w) || !Int("image height", h)) return;
                if (w < 1 || h < 1) Problem("decoration image size below 1");
                haveImage = true;
            } else if (token == "haiti:") {
                int x = 0, y = 0, layer = 0;
                if (!Int("x", x) || !Int("y", y) || !Int("layer", layer)) return;
                if (!haveImage) Problem("haiti: before any gazoudata:");
            }
            if (token == "end") return;
        }
        Problem("no 'end' before the end of the file");
    }

    std::string workDir_, gameName_, scriptDir_;
    ProblemList& problems_;
    std::vector<std::string>& seen_;
    int depth_;
    // May be null, when only the problems are wanted.
    MapShape* shape_;
    std::string mapDir_, shown_;
    int line_ = 1;  // of the last word read
    WordReader reader_;
};

}  // namespace

void CheckMapFile(const std::string& workDir, const std::string& gameName, const std::string& scriptDir,
                  ProblemList& problems, std::vector<std::string>& mapsSeen, int depth, MapShape* shape) {
    MapChecker(workDir, gameName, scriptDir, problems, mapsSeen, depth, shape).Run();
}
