// vantrel-bench: plays named scenes on the headless backend and prints the CPU
// cost of every presented frame, split into update and drawing, with the peak
// memory and the start-up time to the first title picture.
//
// Each scene runs in a fresh process of this program (so memory and start-up
// are the scene's own) in a throw-away folder whose data/ links the generated
// game data; the scene's script replaces data/test.sin and the maps of scenes/
// sit beside it. The virtual clock and a date made from the seed make every
// run of a seed play the same frames.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/startup.h"
#include "chara/enemy_chara.h"
#include "count_arg.h"
#include "platform/headless_backend.h"
#include "script/play_observer.h"
#include "world/world.h"
#include "stats.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kUsageStatus = 2;

const char* const kUsage =
    "usage: vantrel-bench [--scene NAME]... [--seed N] [--runs N] [--json]\n"
    "                     [--data DIR] [--scenes DIR]\n"
    "       vantrel-bench --wake-delays SECONDS\n";

struct Scene {
    const char* name;
    const char* what;
    const char* script;  // file of scenes/ that becomes data/test.sin ("" keeps the game's)
    const char* keys;    // key script under scenes/
    int frames;          // input frames played
    int from;            // the first presented picture counted (earlier ones set the scene up)
    double startHp;      // the share of their most hp the enemies are hit down to as the stage begins (0: none)
};

// Menu keys: the stage starts near frame 24 on NORMAL and 28 on HARD.
// The BigSlime hit down to a fifth splits three times, one split after the
// other (all 36 slimes are out by frame 280); the DarkDragon below half hp
// sends its wind blades; the Sorcerer below half hp calls his casters and
// casts his rings in pairs.
const Scene kScenes[] = {
    {"title", "title, idle", "", "title.keys", 600, 2, 0},
    {"mission", "first mission, NORMAL", "mission.sin", "mission.keys", 900, 24, 0},
    {"bigslime", "BigSlime HARD, the swarm of all splits", "bigslime.sin", "bigslime.keys", 1200, 300, 0.2},
    {"core", "Core HARD, turning lasers", "core.sin", "core.keys", 900, 450, 0},
    {"dragon", "DarkDragon HARD below half hp, fans on", "dragon.sin", "dragon.keys", 1200, 30, 0.45},
    {"sorcerer", "Sorcerer HARD below half hp, casters out", "sorcerer.sin", "sorcerer.keys", 1200, 30, 0.45},
    {"result", "mission to the result screen", "result.sin", "result.keys", 200, 20, 0},
};

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "vantrel-bench: %s\n%s", message.c_str(), kUsage);
    std::exit(kUsageStatus);
}

std::int64_t MonotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

int ParseCount(const std::string& text, const char* what) {
    const std::optional<int> value = tool_args::ParseCount(text);
    if (!value) Fail(std::string("bad ") + what + ": " + text);
    return *value;
}

// The game seeds its random numbers from the date: the seed is seconds after 2026-01-01 00:00:00.
DateData DateOfSeed(int seed) {
    std::tm base{};
    base.tm_year = 2026 - 1900;
    base.tm_mday = 1;
    std::time_t t = timegm(&base) + seed;
    std::tm d{};
    gmtime_r(&t, &d);
    return DateData{d.tm_year + 1900, d.tm_mon + 1, d.tm_mday, d.tm_hour, d.tm_min, d.tm_sec};
}

// ---- The child: one scene in this process ----

struct ChildRecord {
    std::string file;
    std::int64_t spawnedNs = 0;
    std::int64_t firstPictureNs = -1;
    std::vector<platform::FrameCost> costs;
};
ChildRecord childRecord;

// Written at exit, which is how the game ends at the frame limit.
void WriteChildRecord() {
    std::ofstream out(childRecord.file, std::ios::trunc);
    out << (childRecord.firstPictureNs - childRecord.spawnedNs) << "\n";
    for (const platform::FrameCost& c : childRecord.costs) out << c.updateNs << " " << c.drawNs << "\n";
}

// Hits every enemy down to a share of its most hp as the stage begins, through
// the damage every attack deals, so that the enemy's own rules (splits, the
// moves of its last half) take it from there.
class HitDown : public PlayObserver {
public:
    explicit HitDown(double share) : share_(share) {}
    void OnStageBegin() override {
        if (share_ <= 0) return;
        for (EnemyChara* enemy = Stage().enemyList; enemy; enemy = enemy->NextEnemy())
            if (enemy->hp > enemy->maxHp * share_) enemy->TakeDamage(0, enemy->hp - enemy->maxHp * share_, 0);
    }

private:
    double share_;
};

[[noreturn]] void RunChild(const std::string& dir, const std::string& keysFile, int frames, int seed, double startHp) {
    platform::HeadlessOptions options;
    options.frameLimit = frames;
    options.date = DateOfSeed(seed);
    std::string error;
    if (!platform::ParseKeyScript(Slurp(keysFile), options.keyScript, error)) Fail(keysFile + ": " + error);
    options.onFrameCost = [](const platform::FrameCost& cost) {
        if (childRecord.firstPictureNs < 0) childRecord.firstPictureNs = MonotonicNs();
        childRecord.costs.push_back(cost);
    };
    childRecord.costs.reserve(static_cast<std::size_t>(frames) * 2);
    std::atexit(WriteChildRecord);
    static HitDown hitDown(startHp);
    SetPlayObserver(&hitDown);
    fs::current_path(dir);
    platform::UseBackend(std::make_unique<platform::HeadlessBackend>(options));
    GameMain();
}

// ---- The parent: runs and figures ----

struct SceneFigures {
    int frames = 0;  // pictures counted
    Spread update, draw, frame;
    double peakRssMb = 0;
    double startUpMs = 0;
};

fs::path MakeGameDir(const fs::path& data, const fs::path& scenes, const Scene& scene) {
    fs::path dir = fs::temp_directory_path() / ("vantrel-bench-" + std::to_string(getpid()) + "-" + scene.name);
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const std::string script = scene.script;
    for (const auto& entry : fs::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        if (!(name == "test.sin" && !script.empty())) fs::create_symlink(fs::absolute(entry.path()), dir / "data" / name);
    }
    if (!script.empty()) fs::copy_file(scenes / script, dir / "data" / "test.sin");
    for (const auto& entry : fs::directory_iterator(scenes))
        if (entry.path().extension() == ".txt") fs::copy_file(entry.path(), dir / "data" / entry.path().filename());
    return dir;
}

SceneFigures RunOnce(const Scene& scene, const fs::path& data, const fs::path& scenes, int seed) {
    const fs::path dir = MakeGameDir(data, scenes, scene);
    const fs::path record = dir / "frames.txt";
    std::vector<std::string> args = {"/proc/self/exe", "--child", dir.string(), (scenes / scene.keys).string(),
                                     std::to_string(scene.frames), std::to_string(seed), record.string(),
                                     std::to_string(MonotonicNs()), std::to_string(scene.startHp)};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) Fail("cannot start a scene");
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);

    std::ifstream in(record);
    SceneFigures figures;
    std::int64_t startUpNs = 0, updateNs = 0, drawNs = 0;
    if (!(in >> startUpNs)) Fail(std::string("scene ") + scene.name + " left no record");
    std::vector<double> update, draw, frame;
    for (int picture = 1; in >> updateNs >> drawNs; ++picture) {
        if (picture < scene.from) continue;
        update.push_back(updateNs / 1e6);
        draw.push_back(drawNs / 1e6);
        frame.push_back((updateNs + drawNs) / 1e6);
    }
    figures.frames = static_cast<int>(frame.size());
    figures.update = SpreadOf(update);
    figures.draw = SpreadOf(draw);
    figures.frame = SpreadOf(frame);
    figures.peakRssMb = usage.ru_maxrss / 1024.0;
    figures.startUpMs = startUpNs / 1e6;
    fs::remove_all(dir);
    return figures;
}

SceneFigures MedianOfRuns(const std::vector<SceneFigures>& runs) {
    std::vector<Spread> update, draw, frame;
    std::vector<double> rss, startUp;
    for (const SceneFigures& r : runs) {
        update.push_back(r.update);
        draw.push_back(r.draw);
        frame.push_back(r.frame);
        rss.push_back(r.peakRssMb);
        startUp.push_back(r.startUpMs);
    }
    return SceneFigures{runs.front().frames, MedianOf(update), MedianOf(draw), MedianOf(frame), MedianOf(rss),
                        MedianOf(startUp)};
}

void PrintText(const std::vector<std::pair<const Scene*, SceneFigures>>& results, int seed, int runs) {
    std::printf("vantrel-bench: seed %d, %s; CPU ms per presented frame (median / p99 / max)\n", seed,
                runs == 1 ? "1 run" : (std::to_string(runs) + " runs, the median of each figure").c_str());
    std::printf("%-9s %6s  %-20s  %-20s  %-20s  %8s  %8s\n", "scene", "frames", "update", "draw", "frame",
                "RSS MB", "start ms");
    auto spread = [](const Spread& s) {
        char text[32];
        std::snprintf(text, sizeof text, "%.3f/%.3f/%.3f", s.median, s.p99, s.max);
        return std::string(text);
    };
    for (const auto& [scene, f] : results)
        std::printf("%-9s %6d  %-20s  %-20s  %-20s  %8.1f  %8.1f\n", scene->name, f.frames, spread(f.update).c_str(),
                    spread(f.draw).c_str(), spread(f.frame).c_str(), f.peakRssMb, f.startUpMs);
}

void PrintJson(const std::vector<std::pair<const Scene*, SceneFigures>>& results, int seed, int runs) {
    auto spread = [](const Spread& s) {
        char text[96];
        std::snprintf(text, sizeof text, "{\"median\": %.4f, \"p99\": %.4f, \"max\": %.4f}", s.median, s.p99, s.max);
        return std::string(text);
    };
    std::printf("{\"seed\": %d, \"runs\": %d, \"unit\": \"CPU ms per presented frame\", \"scenes\": [", seed, runs);
    const char* separator = "\n";
    for (const auto& [scene, f] : results) {
        std::printf("%s  {\"name\": \"%s\", \"what\": \"%s\", \"frames\": %d, \"update_ms\": %s, \"draw_ms\": %s, "
                    "\"frame_ms\": %s, \"peak_rss_mb\": %.1f, \"startup_ms\": %.1f}",
                    separator, scene->name, scene->what, f.frames, spread(f.update).c_str(), spread(f.draw).c_str(),
                    spread(f.frame).c_str(), f.peakRssMb, f.startUpMs);
        separator = ",\n";
    }
    std::printf("\n]}\n");
}

// How late this machine wakes a thread from a short sleep, with no game running
// in this process: the baseline for frame intervals measured in a window. A
// sleep woken 10 ms late here is the machine's, not the game's.
void PrintWakeDelays(int seconds) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kSleep = std::chrono::milliseconds(2);
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    std::vector<double> late;
    for (auto start = Clock::now(); start < end; start = Clock::now()) {
        std::this_thread::sleep_for(kSleep);
        late.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start - kSleep).count());
    }
    const Spread s = SpreadOf(late);
    auto over = [&](double ms) {
        std::size_t n = 0;
        for (double l : late) n += l > ms;
        return n;
    };
    std::printf("%zu sleeps of 2 ms woke late by median %.2f, p99 %.2f, max %.2f ms; %zu over 4 ms, %zu over 8 ms\n",
                late.size(), s.median, s.p99, s.max, over(4), over(8));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 9 && std::string(argv[1]) == "--child") {
        childRecord.file = argv[6];
        childRecord.spawnedNs = std::stoll(argv[7]);
        RunChild(argv[2], argv[3], std::stoi(argv[4]), std::stoi(argv[5]), std::stod(argv[8]));
    }
    fs::path data = VANTREL_BENCH_DATA, scenes = VANTREL_BENCH_SCENES;
    std::vector<const Scene*> chosen;
    int seed = 1, runs = 1;
    bool json = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) Fail(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--scene") {
            const std::string name = value();
            const Scene* found = nullptr;
            for (const Scene& s : kScenes)
                if (name == s.name) found = &s;
            if (!found) Fail("unknown scene " + name);
            chosen.push_back(found);
        } else if (arg == "--seed") {
            seed = ParseCount(value(), "--seed");
        } else if (arg == "--runs") {
            runs = ParseCount(value(), "--runs");
            if (runs < 1) Fail("--runs must be at least 1");
        } else if (arg == "--json") {
            json = true;
        } else if (arg == "--data") {
            data = value();
        } else if (arg == "--scenes") {
            scenes = value();
        } else if (arg == "--wake-delays") {
            PrintWakeDelays(ParseCount(value(), "--wake-delays"));
            return 0;
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            for (const Scene& s : kScenes) std::printf("  %-9s %s\n", s.name, s.what);
            return 0;
        } else {
            Fail("unknown option " + arg);
        }
    }
    if (!fs::is_directory(data)) Fail("no game data in " + data.string() + " (build the data target)");
    if (chosen.empty())
        for (const Scene& s : kScenes) chosen.push_back(&s);

    std::vector<std::pair<const Scene*, SceneFigures>> results;
    for (const Scene* scene : chosen) {
        std::vector<SceneFigures> figures;
        for (int run = 0; run < runs; ++run) figures.push_back(RunOnce(*scene, data, scenes, seed));
        results.emplace_back(scene, MedianOfRuns(figures));
    }
    if (json)
        PrintJson(results, seed, runs);
    else
        PrintText(results, seed, runs);
    return 0;
}
