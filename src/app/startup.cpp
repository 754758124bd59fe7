// Program entry: start-up, the scene loop over the menu screens, and shutdown.
#include "app/startup.h"

#include <cstdio>

#include "autoplay/autoplay.h"
#include "core/config.h"
#include "core/fatal.h"
#include "core/frame.h"
#include "core/language.h"
#include "menu/menu.h"
#include "menu/menu_base.h"
#include "platform/platform.h"
#include "script/ingame_menus.h"
#include "script/play_observer.h"
#include "script/stage.h"
#include "world/draw.h"

namespace {
constexpr int kIconResource = 101;

class NoSceneObserver final : public SceneObserver {};
}  // namespace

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

void GameMain(SceneObserver& observer) {
    StartUp();
    // The screens are long-lived; Run never deletes its own screen.
    for (Menu* screen = GetTitle(); screen;) {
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
