// Pieces shared by the script and map checks.
#pragma once

#include <memory>
#include <string>
#include <vector>

// Collects problems as "file:line: problem".
class ProblemList {
public:
    void Add(const std::string& file, int line, const std::string& problem) {
        items_.push_back(file + ":" + std::to_string(line) + ": " + problem);
    }
    std::vector<std::string>& items() { return items_; }

private:
    std::vector<std::string> items_;
};

// The white-space-separated words of a file, with the line each starts on.
class WordReader {
public:
    bool Open(const std::string& fsPath);
    bool Next(std::string& word, int& line);  // false at the end

private:
    std::string bytes_;
    size_t pos_ = 0;
    int line_ = 1;
};

// The game's names use backslashes and are relative to the working directory.
std::string ToFsPath(const std::string& workDir, const std::string& gameName);
bool GameFileExists(const std::string& workDir, const std::string& gameName);
// Every backslash-separated piece but the last, each followed by a backslash.
std::string DirectoryPart(const std::string& gameName);
// The first Shift_JIS character whose second byte is a backslash, or "".
std::string BackslashTrailCharacter(const std::string& cp932);
std::string ToUtf8(const std::string& cp932);

// Widths of message lines in the message font.
class TextWidth {
public:
    TextWidth(const std::string& fontPath, int size);
    ~TextWidth();
    bool ok() const { return font_ != nullptr; }
    int Measure(const std::string& utf8) const;  // px

private:
    void* font_ = nullptr;
};

// The blocks of a map as the collision sees them.
struct MapShape {
    struct Block {
        int kind = 0, x = 0, y = 0, width = 0, height = 0;
    };
    std::vector<Block> blocks;
    int tileSize = 32;
};

// Checks a map file (either form) and the files it names; the blocks it
// comes to (through a decoration form's map too) go into shape when given.
void CheckMapFile(const std::string& workDir, const std::string& gameName, const std::string& scriptDir,
                  ProblemList& problems, std::vector<std::string>& mapsSeen, int depth = 0,
                  MapShape* shape = nullptr);
