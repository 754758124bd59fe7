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
    // paths in `ownFiles` (relative to data/, such as "en/test.sin"), which
    // the test writes itself.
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

// A key script that presses each key in its frame and releases it in the next.
std::string Presses(const std::vector<std::pair<int, std::string>>& presses);

// A key script that holds the keys (blank-separated) over frames [from, to].
std::string Hold(int from, int to, const std::string& keys);

// Colour of a pixel of a PNG written by the runner, as 0xRRGGBB (-1 on failure).
long PngPixel(const std::filesystem::path& file, int x, int y);

// A 640x480 screenshot (or any picture up to that size) read back once, for
// many pixel checks.
class Picture {
public:
    explicit Picture(const std::filesystem::path& file);
    bool Loaded() const { return !pixels_.empty(); }
    // 0xRRGGBB; -1 outside the picture or when it could not be read.
    long Pixel(int x, int y) const;
    // Pixels of the rectangle [x0, x1) x [y0, y1) whose colour passes the test.
    template <class Test>
    int Count(int x0, int y0, int x1, int y1, Test test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (test(Pixel(x, y))) ++n;
        return n;
    }

private:
    std::vector<long> pixels_;
};

namespace colour {
inline int R(long c) { return static_cast<int>((c >> 16) & 0xFF); }
inline int G(long c) { return static_cast<int>((c >> 8) & 0xFF); }
inline int B(long c) { return static_cast<int>(c & 0xFF); }
// Text colours as drawn (anti-aliased edges left out).
inline bool White(long c) { return c >= 0 && R(c) > 230 && G(c) > 230 && B(c) > 230; }
inline bool Yellow(long c) { return c >= 0 && R(c) > 200 && G(c) > 200 && B(c) < 80; }
inline bool Green(long c) { return c >= 0 && R(c) < 60 && G(c) > 200 && B(c) < 60; }
}  // namespace colour

// Pixels of the text's rectangle (its width by the font size) where the
// picture differs from the same text drawn here at (x, y) in the colour
// (0xRRGGBB) over black; 0 when the picture shows exactly that text there on
// a black box.
int TextMismatch(const Picture& shot, int x, int y, const std::string& utf8, long rgb, int size = 20,
                 bool italic = false);

// Width of the text in a font of the size, as the game measures it.
int TextWidth(const std::string& utf8, int size);

// Copies a file of the game directory to /tmp/e2e_<name> so that it can be
// looked at after the run.
void KeepCopy(const GameDir& dir, const std::string& file, const std::string& name);
