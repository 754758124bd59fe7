// Program entry: start-up, the scene loop over the menu screens, and shutdown.
#include "app/startup.h"

#include <cstdio>

#include "autoplay/autoplay.h"
#include "autoplay/run_report.h"
#include "core/config.h"
#include "core/fatal.h"
#include "core/frame.h"
#include "core/language.h"
#include "menu/menu.h"
#include "menu/menu_base.h"
#include "menu/screens.h"
#include "platform/platform.h"
#include "script/ingame_menus.h"
#include "script/play_observer.h"
#include "script/stage.h"
#include "world/draw.h"

namespace {
constexpr int kIconResource = 101;

class NoSceneObserver final : public SceneObserver {};

// A replay's viewer: its lines, and with endAtResult a tap of Z on the
// result screen, after which the program ends.
class ReplayViewer final : public KeySource, public PlayObserver, public SceneObserver {
public:
    explicit ReplayViewer(bool endAtResult) : endAtResult_(endAtResult) {}

    void HeldKeys(unsigned char keys[256]) override {
        tapped_ = onResult_ && endAtResult_ && !tapped_;
        if (tapped_) keys[key::Z] = 1;
    }
    void OnMapLoaded(const char* name) override { report_.OnMapLoaded(name); }
    void OnStageBegin() override { report_.OnStageBegin(); }
    void OnStageEnd(StageResult result) override { report_.OnStageEnd(result); }
    void BeforeScreen(Menu& screen) override { onResult_ = screen.Kind() == ScreenKind::Result; }
    void AfterScreen(Menu& screen) override {
        onResult_ = false;
        report_.AfterScreen(screen);
        if (report_.Finished() && endAtResult_) {
            DxLib_End();
            EndProcess(0);
        }
    }

private:
    RunReport report_;
    bool endAtResult_;
    bool onResult_ = false;
    bool tapped_ = false;
};

bool replayEndsAtResult = false;

// The runner ends after the result screen (the viewer's AfterScreen), or at
// once when the playback stopped before it; the window goes to the title.
Menu* AfterReplay(WatchEnd end) {
    if (end == WatchEnd::RanOut) std::fputs("vantrel: the replay ended before its result screen\n", stderr);
    if (!replayEndsAtResult || end == WatchEnd::Shown) return GetTitle();
    DxLib_End();
    EndProcess(end == WatchEnd::RanOut ? 1 : 0);
}

}  // namespace

const char* const kReplayUsage = "       [--replay FILE]\n";

bool ReadReplayOption(int argc, char** argv, int& i, std::string& file, std::string& error) {
    if (std::string(argv[i]) != "--replay") return false;
    if (i + 1 >= argc)
        error = "--replay needs a value";
    else
        file = argv[++i];
    return true;
}

std::optional<Replay> ReadReplayOrSay(const std::string& path, std::string& error) {
    ReplayRead read = ReadReplayFile(path);
    if (read.error != ReplayError::None) {
        error = path + ": " + ReplayErrorText(read.error);
        return std::nullopt;
    }
    return std::move(read.replay);
}

void StartUp() {
    char caption[32];
    std::snprintf(caption, sizeof caption, "Vantrel ver%s", kVersionText);
    SetMainWindowText(caption);

    SetDefaultKeyMasks();
    ReadConfig();

    // -1 asks at every start; Yes keeps the default, full screen.
    if (windowMode != -1)
        ChangeWindowMode(windowMode);
    else if (!AskYesNo(Tr("フルスクリーンモードで起動しますか？"), Tr("スクリーン設定")))
        ChangeWindowMode(1);
    SetWindowIconID(kIconResource);
    if (inputMode != -1) SetUseDirectInputFlag(inputMode);

    if (DxLib_Init() == -1) ReportFatalError(5, fatal::kInit);
    SelectMidiMode(midiMode);
    SetVolumeMusic(volumeMusic);
    SetDXArchiveKeyString(VANTREL_ARCHIVE_KEY);
    SetDrawScreen(kBackScreen);
    ConnectInGameMenus();
    // Before the title: rendered in a stage's first frame or the first frame
    // of a menu, these texts made it several times heavier than the others.
    PrepareHud();
    PrepareInGameMenus(*GetNormalSyori());

    // No frame has been processed yet, so this only pumps the window messages.
    GetNormalSyori()->WaitFrame();
}

void ConnectInGameMenus() { SetInGameMenus({&RunPauseMenu, &RunGameOverMenu}); }

void ResetGame() {
    ReleaseAllMenus();
    ReleaseMenuMedia();
    ResetPlayState();
    ResetConfigDefaults();
    ResetFrameServices();
    UseLanguage(Language::Japanese);
    ConnectInGameMenus();
}

void GameMain() {
    NoSceneObserver nobody;
    GameMain(nobody);
}

void GameMain(SceneObserver& observer, Menu* (*first)()) {
    StartUp();
    // The screens are long-lived; Run never deletes its own screen.
    for (Menu* screen = first ? first() : GetTitle(); screen;) {
        observer.BeforeScreen(*screen);
        Menu* next = screen->Run();
        observer.AfterScreen(*screen);
        screen = next;
    }
    DxLib_End();
    EndProcess(0);
}

void RunAutoplay(const AutoplayOptions& options) {
    static Autoplay autoplay(options);  // lives until the process ends
    SetKeySource(&autoplay);
    SetPlayObserver(&autoplay);
    GameMain(autoplay);
}

void RunReplay(Replay replay, bool endAtResult) {
    static ReplayViewer viewer(endAtResult);  // lives until the process ends
    replayEndsAtResult = endAtResult;
    SetKeySource(&viewer);
    SetPlayObserver(&viewer);
    static std::optional<Replay> watched;  // handed over once the screens can be made
    watched = std::move(replay);
    GameMain(viewer, [] { return WatchReplay(std::move(*watched), &AfterReplay); });
}
