// The game in a window; with --autoplay it plays itself as a demo.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/startup.h"
#include "app/user_folder.h"
#include "autoplay/autoplay.h"
#include "core/language.h"
#include "platform/window_backend.h"

int main(int argc, char** argv) {
    AutoplayOptions autoplay;
    autoplay.endAtResult = false;  // the demo stays until the window is closed or F4
    std::optional<Language> language;  // --lang; else the desktop's
    std::string replayFile;
    for (int i = 1; i < argc; ++i) {
        std::string error;
        if (!ReadLanguageOption(argc, argv, i, language, error) && !ReadAutoplayOption(argc, argv, i, autoplay, error) &&
            !ReadReplayOption(argc, argv, i, replayFile, error))
            error = std::string("unknown option ") + argv[i];
        if (!error.empty()) {
            std::fprintf(stderr, "vantrel: %s\nusage: vantrel\n%s%s%s", error.c_str(), kLanguageUsage, kAutoplayUsage,
                         kReplayUsage);
            return 2;
        }
    }
    // The file is named from where the game was started, before it moves to its folder.
    if (!replayFile.empty()) replayFile = std::filesystem::absolute(replayFile).string();
    // The backend first: it shows the player why the folder cannot be used.
    platform::UseBackend(std::make_unique<platform::WindowBackend>());
    EnterUserFolder();
    UseLanguage(language ? *language : DesktopLanguage());
    if (autoplay.enabled) RunAutoplay(autoplay);
    if (!replayFile.empty()) {
        std::string error;
        std::optional<Replay> replay = ReadReplayOrSay(replayFile, error);
        if (!replay) {
            ShowErrorMessage(error.c_str(), "Vantrel");
            return 2;
        }
        RunReplay(std::move(*replay), false);
    }
    GameMain();
}
