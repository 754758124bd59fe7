// Runs the real game through vantrel-headless in a throw-away working
// directory whose data/ links to the generated game data.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

struct GameRunResult {
    int status = -1;  // exit status of the runner
    std::string out;  // standard output
    std::string err;  // standard error
};

class GameDir {
public:
    // Makes a fresh directory; data/ links every generated file except the
    // top-level names in `ownFiles`, which the test writes itself.
    explicit GameDir(const std::vector<std::string>& ownFiles = {"test.sin"}, bool linkData = true);
    ~GameDir();
    GameDir(const GameDir&) = delete;
    GameDir& operator=(const GameDir&) = delete;

    const std::filesystem::path& Path() const { return dir_; }
    // Writes a file under the working directory (bytes as given).
    void Write(const std::string& relative, const std::string& bytes) const;
    // Writes a script: the UTF-8 text is stored as Shift_JIS.
    void WriteScript(const std::string& relative, const std::string& utf8) const;
    bool Exists(const std::string& relative) const;
    std::string Read(const std::string& relative) const;

    // Runs the game. keys is the key script's text; shots are (frame, file
    // name under the working directory).
    GameRunResult Run(const std::string& keys, int frames,
                      const std::vector<std::pair<int, std::string>>& shots = {},
                      const std::vector<std::string>& extraArgs = {}) const;

private:
    std::filesystem::path dir_;
};

// Colour of a pixel of a PNG written by the runner, as 0xRRGGBB (-1 on failure).
long PngPixel(const std::filesystem::path& file, int x, int y);
