// Starting a game: the menus make way for the script run, and its outcome
// decides the screen that follows.
#include <cstdio>

#include "core/frame.h"
#include "core/language.h"
#include "core/replay_door.h"
#include "menu/choices.h"
#include "menu/menu_base.h"
#include "menu/screens.h"
#include "platform/platform.h"
#include "script/placing.h"
#include "script/script.h"

namespace {

Starter* theStarter = nullptr;
Menu* (*watchBack)(WatchEnd end) = nullptr;  // while a replay is watched

}  // namespace

Starter::Starter(Difficulty difficulty, int player, int friendChara)
    : Menu(false), difficulty(difficulty), player(player), friendChara(friendChara) {}

Starter::~Starter() {
    if (theStarter == this) theStarter = nullptr;
}

Menu* MakeStarter(Difficulty difficulty, int player, int friendChara) {
    delete theStarter;
    theStarter = new Starter(difficulty, player, friendChara);
    return theStarter;
}

Menu* Starter::Run() {
    ReleaseAllMenus();
    // Only First or SwordMan can be controlled.
    const int controlled = player == chara_code::kSwordMan ? chara_code::kSwordMan : chara_code::kFirst;
    if (!Playback()) ArmRecording(static_cast<int>(difficulty), player, friendChara);
    RunState status;
    try {
        status = StartGame(CharaClassWord(friendChara), CharaClassWord(controlled), difficulty);
    } catch (const PlaybackStopped& stopped) {
        // The run has ended as any run ends; the music of its scene goes too.
        StopMusic();
        playClockRunning = false;
        return AfterWatching(stopped.viewerLeft ? WatchEnd::Left : WatchEnd::RanOut);
    }
    if (status == RunState::BackToMenu && Playback()) {  // no recorded run goes back to the menu
        FinishPlayback();
        return AfterWatching(WatchEnd::RanOut);
    }
    if (status == RunState::BackToMenu) return GetTitle();
    return GetResult(status, difficulty, player, friendChara);
}

Menu* WatchReplay(Replay replay, Menu* (*back)(WatchEnd end)) {
    watchBack = back;
    const Difficulty difficulty = replay.difficulty == static_cast<int>(Difficulty::Hard) ? Difficulty::Hard
                                                                                         : Difficulty::Normal;
    const int player = replay.player, friendChara = replay.friendChara;
    ArmPlayback(std::move(replay));
    return MakeStarter(difficulty, player, friendChara);
}

Menu* AfterWatching(WatchEnd end) {
    Menu* (*back)(WatchEnd) = watchBack;
    watchBack = nullptr;
    return back ? back(end) : GetTitle();
}

RunState StartGame(const char* friendName, const char* playerName, Difficulty difficulty) {
    std::snprintf(playerCharaName, sizeof playerCharaName, "%s", playerName);
    SetFriendChara(friendName);
    GetNormalSyori()->continueCount = 0;
    // In English the story is data\en\test.sin where the data has it.
    return RunScript(LocalizedDataPath("data\\test.sin").c_str(), nullptr, difficulty);
}
