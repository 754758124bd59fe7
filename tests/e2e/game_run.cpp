/*
 * Gives the end-to-end tests a private working directory, runs the game's runner in it as a child
 * process, and checks the pictures the runner writes. A test builds a GameDir, writes its own
 * scripts, then calls Run with a key script and the frames to capture, and loads the captured
 * files as Picture objects. The picture helpers draw on a headless platform inside the test
 * process, started on first use. They share its one screen, so each clears it before drawing, and
 * Picture keeps its own copy of the pixels.
 */
#include "game_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "platform/headless_backend.h"
#include "platform/platform.h"
#include "script/shift_jis.h"

// Passed to posix_spawn so that the runner inherits the test's environment.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the CR LF pairs that tests compare. A file that cannot be opened reads as an
// empty string.
std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The process id separates test processes running side by side, and the counter separates the
// directories within one process. Leftovers under a reused process id are removed first.
fs::path MakeTempDir() {
    static std::atomic<int> counter{0};
    fs::path base = fs::temp_directory_path() /
                    ("vantrel-e2e-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(base);
    fs::create_directories(base / "data");
    return base;
}

// Links every entry of `from` into `to` but the own ones (paths relative to
// data/ under `prefix`); a folder holding an own path is made and linked
// entry by entry.
void LinkData(const fs::path& from, const fs::path& to, const std::string& prefix,
              const std::vector<std::string>& ownFiles) {
    for (const auto& entry : fs::directory_iterator(from)) {
        const std::string name = prefix + entry.path().filename().string();
        bool own = false, holdsOwn = false;
        for (const auto& f : ownFiles) {
            own = own || f == name;
            // The added slash makes this match whole folder names: with "en/test.sin" owned, "en"
            // holds it, while a folder "e" would not.
            holdsOwn = holdsOwn || f.rfind(name + "/", 0) == 0;
        }
        if (own) continue;
        // The folder must be a real one here. Were it linked, a test writing its own file in it
        // would write through the link into the shared data.
        if (holdsOwn && entry.is_directory()) {
            fs::create_directories(to / entry.path().filename());
            LinkData(entry.path(), to / entry.path().filename(), name + "/", ownFiles);
        } else {
            fs::create_symlink(entry.path(), to / entry.path().filename());
        }
    }
}

}  // namespace

GameDir::GameDir(const std::vector<std::string>& ownFiles, bool linkData) : dir_(MakeTempDir()) {
    const fs::path data = VANTREL_DATA_DIR;
    if (linkData && fs::exists(data)) LinkData(data, dir_ / "data", "", ownFiles);
}

// Setting VANTREL_KEEP_E2E, even to nothing, keeps the directory for inspection. Removal deletes
// the links, not the data they point to, and its errors are dropped so the destructor does not
// throw.
GameDir::~GameDir() {
    std::error_code ignored;
    if (!getenv("VANTREL_KEEP_E2E")) fs::remove_all(dir_, ignored);
}

// Opening follows links, so a path that exists in the generated data has to be among the
// constructor's own files before it is written here.
void GameDir::Write(const std::string& relative, const std::string& bytes) const {
    fs::path file = dir_ / relative;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void GameDir::WriteScript(const std::string& relative, const std::string& utf8) const {
    Write(relative, Utf8ToSjis(utf8));
}

bool GameDir::Exists(const std::string& relative) const { return fs::exists(dir_ / relative); }

std::string GameDir::Read(const std::string& relative) const { return Slurp(dir_ / relative); }

// Blocks until the runner ends. Files from an earlier run stay in the directory, so a second Run
// sees the rank.dat or config.ini the first one left.
GameRunResult GameDir::Run(const std::string& keys, int frames,
                           const std::vector<std::pair<int, std::string>>& shots,
                           const std::vector<std::string>& extraArgs) const {
    Write("keys.txt", keys);
    std::vector<std::string> args = {VANTREL_RUNNER, "--dir", dir_.string(), "--input",
                                     (dir_ / "keys.txt").string(), "--frames", std::to_string(frames)};
    for (const auto& [frame, file] : shots) {
        args.push_back("--shot");
        args.push_back(std::to_string(frame) + ":" + (dir_ / file).string());
    }
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    // These pointers refer to the strings in args, which must not change from here until the
    // spawn.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const fs::path outFile = dir_ / "runner.out";
    const fs::path errFile = dir_ / "runner.err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output goes to files, so the runner cannot stall on a full pipe while this process only
    // waits.
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    GameRunResult result;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int wstatus = 0;
        waitpid(pid, &wstatus, 0);
        // A signal gives 128 plus its number, as in a shell: signal 11 becomes 139. If the spawn
        // fails, status stays -1.
        result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    }
    posix_spawn_file_actions_destroy(&actions);
    result.out = Slurp(outFile);
    result.err = Slurp(errFile);
    return result;
}

// {{1, "Z"}, {5, "Z"}} becomes the lines "1 Z", "2 -", "5 Z", "6 -".
std::string Presses(const std::vector<std::pair<int, std::string>>& presses) {
    std::string script;
    for (const auto& [frame, key] : presses)
        script += std::to_string(frame) + " " + key + "\n" + std::to_string(frame + 1) + " -\n";
    return script;
}

// The release falls one frame after `to`: Hold(21, 26, "Right") gives "21 Right" and "27 -".
std::string Hold(int from, int to, const std::string& keys) {
    return std::to_string(from) + " " + keys + "\n" + std::to_string(to + 1) + " -\n";
}

namespace {

void StartHeadlessPlatform() {
    static bool ready = false;
    if (!ready) {
        platform::StartHeadless();
        ready = true;
    }
}

}  // namespace

long PngPixel(const fs::path& file, int x, int y) {
    // The headless platform reads the picture back: draw it opaque and read the pixel.
    StartHeadlessPlatform();
    int handle = LoadGraph(file.c_str());
    if (handle == -1) return -1;
    ClearDrawScreen();
    SetDrawBlendMode(kBlendNone, 0);
    DrawGraph(0, 0, handle, 0);
    long colour = platform::Headless().DrawPixel(x, y);
    DeleteGraph(handle);
    return colour;
}

constexpr int kPictureW = 640, kPictureH = 480;

Picture::Picture(const fs::path& file) {
    // Drawn opaque and presented, then read from the presented picture in one pass.
    StartHeadlessPlatform();
    int handle = LoadGraph(file.c_str());
    // Leaves pixels_ empty, which makes Loaded() false and Pixel() return -1 everywhere.
    if (handle == -1) return;
    ClearDrawScreen();
    SetDrawBlendMode(kBlendNone, 0);
    DrawGraph(0, 0, handle, 0);
    ScreenFlip();
    DeleteGraph(handle);
    pixels_.resize(kPictureW * kPictureH);
    // Stored row by row: (5, 2) lands at 2 * 640 + 5 = 1285. Beyond a smaller picture's edges the
    // cleared screen is stored.
    for (int y = 0; y < kPictureH; ++y)
        for (int x = 0; x < kPictureW; ++x) pixels_[y * kPictureW + x] = platform::Headless().PresentedPixel(x, y);
}

long Picture::Pixel(int x, int y) const {
    if (!Loaded() || x < 0 || y < 0 || x >= kPictureW || y >= kPictureH) return -1;
    return pixels_[y * kPictureW + x];
}

namespace {

// Fonts are made once per size and slant and kept for the whole process. A new map entry starts at
// 0, which marks a font not created yet.
int TestFont(int size, bool italic) {
    StartHeadlessPlatform();
    static std::map<std::pair<int, bool>, int> fonts;
    int& font = fonts[{size, italic}];
    if (font == 0) font = CreateFontToHandle(nullptr, size, -1, -1, -1, -1, italic ? 1 : 0);
    return font;
}

}  // namespace

int TextWidth(const std::string& utf8, int size) {
    return GetDrawFormatStringWidthToHandle(TestFont(size, false), "%s", utf8.c_str());
}

// Draws the expected text on the cleared screen, presents it, and compares the rectangle of
// measured width and `size` rows pixel by pixel. This replaces the presented picture, but shot is
// unaffected because it holds its own pixels.
int TextMismatch(const Picture& shot, int x, int y, const std::string& utf8, long rgb, int size, bool italic) {
    const int font = TestFont(size, italic);
    ClearDrawScreen();
    SetDrawBlendMode(kBlendAlpha, 255);
    // The colour is split into its channels, 0xFFFF00 into 255, 255, 0. Passing the text through
    // "%s" keeps a percent sign in it literal.
    DrawFormatStringToHandle(x, y, GetColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF), font, "%s",
                             utf8.c_str());
    ScreenFlip();
    const int width = GetDrawFormatStringWidthToHandle(font, "%s", utf8.c_str());
    int mismatches = 0;
    for (int py = y; py < y + size; ++py)
        for (int px = x; px < x + width; ++px)
            if (shot.Pixel(px, py) != static_cast<long>(platform::Headless().PresentedPixel(px, py))) ++mismatches;
    return mismatches;
}

// A failed copy is ignored, so it does not affect the test's outcome; a copy from an earlier run
// is overwritten.
void KeepCopy(const GameDir& dir, const std::string& file, const std::string& name) {
    std::error_code ignored;
    fs::copy_file(dir.Path() / file, fs::path("/tmp") / ("e2e_" + name), fs::copy_options::overwrite_existing,
                  ignored);
}
