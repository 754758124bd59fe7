// Starting a game: the menus make way for the script run, and its outcome
// decides the screen that follows.
#include <cstdio>

#include "core/frame.h"
#include "core/language.h"
#include "menu/choices.h"
#include "menu/menu_base.h"
#include "menu/screens.h"
#include "script/placing.h"
#include "script/script.h"

namespace {

Starter* theStarter = nullptr;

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
    const RunState status = StartGame(CharaClassWord(friendChara), CharaClassWord(controlled), difficulty);
    if (status == RunState::BackToMenu) return GetTitle();
    return GetResult(status, difficulty, player, friendChara);
}

RunState StartGame(const char* friendName, const char* playerName, Difficulty difficulty) {
    std::snprintf(playerCharaName, sizeof playerCharaName, "%s", playerName);
    SetFriendChara(friendName);
    GetNormalSyori()->continueCount = 0;
    // In English the story is data\en\test.sin where the data has it.
    return RunScript(LocalizedDataPath("data\\test.sin").c_str(), nullptr, difficulty);
}
