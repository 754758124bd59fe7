// vantrel-headless: runs the game with no window and no sound, on a virtual
// clock, with keys from a script, writing screenshots of chosen frames.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/startup.h"
#include "app/user_folder.h"
#include "autoplay/autoplay.h"
#include "core/language.h"
#include "count_arg.h"
#include "platform/headless_backend.h"

namespace {

// Turns the command line into backend options, autoplay settings, a language and a replay path,
// then starts the game with them. The options are all read before anything is set up, and file
// paths among them are opened or made absolute while the starting folder is still current. The
// backend is installed next, then the working folder is changed, the language set and an autoplay
// or replay begun, with GameMain last. Bad input ends the run with status 2.
constexpr int kUsageStatus = 2;

const char* const kUsage =
    "usage: vantrel-headless [--dir DIR] [--frames N] [--input FILE] [--shot N:FILE]...\n"
    "                        [--date \"YYYY-MM-DD hh:mm:ss\"] [--yes]\n"
    "                        [--autoplay [--choose 1-4] [--difficulty normal|hard] [--hero first|swordman]]\n"
    "                        [--lang ja|en] [--replay FILE]\n";

// Being noreturn, it lets callers go on without a branch for the failed case, as ParseCount does
// when it dereferences its value. std::exit does not unwind main's locals.
[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "vantrel-headless: %s\n%s", message.c_str(), kUsage);
    std::exit(kUsageStatus);
}

int ParseCount(const std::string& text, const char* what) {
    // The qualified name reaches the shared parser; a bare ParseCount here would name this
    // wrapper. "12x" for --frames ends with "bad --frames: 12x".
    const std::optional<int> value = tool_args::ParseCount(text);
    if (!value) Fail(std::string("bad ") + what + ": " + text);
    return *value;
}

DateData ParseDate(const std::string& text) {
    DateData d{};
    char rest = 0;
    // The final %c catches trailing text: a clean date converts 6 fields, while "2026-01-01
    // 00:00:00x" converts 7 and is refused, as is a date cut short.
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &d.Year, &d.Mon, &d.Day, &d.Hour, &d.Min, &d.Sec, &rest) !=
            6 ||
        d.Mon < 1 || d.Mon > 12 || d.Day < 1 || d.Day > 31 || d.Hour < 0 || d.Hour > 23 || d.Min < 0 || d.Min > 59 ||
        d.Sec < 0 || d.Sec > 59)
        Fail("bad --date (expected \"YYYY-MM-DD hh:mm:ss\"): " + text);
    return d;
}

// Paths given on the command line are relative to where the runner was started, not to --dir.
std::string Absolute(const std::string& path) { return std::filesystem::absolute(path).string(); }

}  // namespace

int main(int argc, char** argv) {
    platform::HeadlessOptions options;
    AutoplayOptions autoplay;
    std::string dir;
    std::optional<Language> language;  // Japanese unless --lang says otherwise
    std::string replayFile;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string optionError;
        // The shared readers get each argument first, and the first to return true claims it. A
        // claimed option can still be bad, which shows only in optionError.
        if (ReadAutoplayOption(argc, argv, i, autoplay, optionError) ||
            ReadLanguageOption(argc, argv, i, language, optionError) ||
            ReadReplayOption(argc, argv, i, replayFile, optionError)) {
            if (!optionError.empty()) Fail(optionError);
            continue;
        }
        // Captures i by reference, so taking a value also moves the loop past it: for "--frames
        // 600" at i = 1 it returns argv[2] and the loop goes on at 3.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) Fail(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--dir") {
            // Only stored here, because changing folder now would shift the relative paths of
            // later options.
            dir = value();
        } else if (arg == "--frames") {
            options.frameLimit = ParseCount(value(), "--frames");
        } else if (arg == "--input") {
            std::string file = value();
            std::ifstream in(file, std::ios::binary);
            if (!in) Fail("cannot read " + file);
            std::stringstream text;
            text << in.rdbuf();
            std::string error;
            if (!platform::ParseKeyScript(text.str(), options.keyScript, error)) {
                // The fault lies in the key file and not in the command line, so the usage text is
                // not printed.
                std::fprintf(stderr, "vantrel-headless: %s: %s\n", file.c_str(), error.c_str());
                return kUsageStatus;
            }
        } else if (arg == "--shot") {
            std::string shot = value();
            // The first colon splits, so "120:a:b.png" means frame 120 and file "a:b.png". An
            // empty frame number gets past this check but fails in ParseCount.
            std::size_t colon = shot.find(':');
            if (colon == std::string::npos || colon + 1 == shot.size()) Fail("bad --shot (expected N:FILE): " + shot);
            options.shots.push_back({ParseCount(shot.substr(0, colon), "--shot frame"), Absolute(shot.substr(colon + 1))});
        } else if (arg == "--date") {
            options.date = ParseDate(value());
        } else if (arg == "--yes") {
            options.answerYes = true;
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            Fail("unknown option " + arg);
        }
    }
    // Must come before the folder change, since the replay is read after it. An empty path stays
    // empty, as that means no replay was asked for.
    if (!replayFile.empty()) replayFile = Absolute(replayFile);
    // Checked after the loop, so the order of the two options does not matter.
    if (!replayFile.empty() && autoplay.enabled) Fail("--replay and --autoplay exclude each other");
    platform::UseBackend(std::make_unique<platform::HeadlessBackend>(options));
    if (!dir.empty()) {
        std::error_code error;
        // The error_code overload reports a missing folder through Fail instead of throwing.
        std::filesystem::current_path(dir, error);
        if (error) Fail("cannot change to " + dir + ": " + error.message());
    } else {
        // Installed, the runner plays in the player's folder like the game.
        EnterUserFolder();
    }
    UseLanguage(language.value_or(Language::Japanese));
    if (autoplay.enabled) RunAutoplay(autoplay);
    if (!replayFile.empty()) {
        std::string error;
        std::optional<Replay> replay = ReadReplayOrSay(replayFile, error);
        if (!replay) {
            std::fprintf(stderr, "vantrel-headless: %s\n", error.c_str());
            return kUsageStatus;
        }
        RunReplay(std::move(*replay), true);
    }
    GameMain();
}
