// The menu screens and their accessors. Every screen but Starter has one
// instance, made on first use and registered; its destructor empties the
// accessor, so the next request makes a fresh one.
#pragma once

#include "core/difficulty.h"
#include "core/replay.h"
#include "menu/menu.h"
#include "script/script.h"

// The characters are coded as menu/choices.h says.

class Title : public Menu {
public:
    Title();
    ~Title() override;
    Menu* Run() override;
    ScreenKind Kind() const override { return ScreenKind::Title; }
    int Cursor() const override { return cursor; }

    int titleImage = -1;
    int titleLayer = -1;  // the title over the menu background; -1 draws them one by one
    int cursor = 0;  // 0 Start, 1 Record, 2 Option, 3 Exit
};

class LevelSelect : public Menu {
public:
    LevelSelect() : Menu(true) {}
    ~LevelSelect() override;
    Menu* Run() override;
    ScreenKind Kind() const override { return ScreenKind::LevelSelect; }
    int Cursor() const override { return cursor; }

    int cursor = 0;  // 0 NORMAL, 1 HARD
};

class PlayerSelect : public Menu {
public:
    PlayerSelect() : Menu(true) {}
    ~PlayerSelect() override;
    Menu* Run() override;
    ScreenKind Kind() const override { return ScreenKind::PlayerSelect; }
    int Cursor() const override { return cursor; }

    Difficulty difficulty = Difficulty::Normal;
    int cursor = 0;
};

// Mikata ("ally"): the choice of the friend character.
class MikataSelect : public Menu {
public:
    MikataSelect() : Menu(true) {}
    ~MikataSelect() override;
    Menu* Run() override;
    ScreenKind Kind() const override { return ScreenKind::MikataSelect; }
    int Cursor() const override { return cursor; }

    Difficulty difficulty = Difficulty::Normal;
    int player = 0;
    int cursor = 0;  // the friend
};

// Hands the choices to the script run and picks the screen after the game.
class Starter : public Menu {
public:
    Starter(Difficulty difficulty, int player, int friendChara);
    ~Starter() override;
    Menu* Run() override;

    Difficulty difficulty;
    int player;
    int friendChara;
};

class Result : public Menu {
public:
    Result() : Menu(true) {}
    ~Result() override;
    Menu* Run() override;
    ScreenKind Kind() const override { return ScreenKind::Result; }
    std::optional<ResultShown> Shown() const override {
        return ResultShown{.cleared = outcome == RunState::Cleared, .rank = rank, .rankSaved = rankSaved};
    }

    RunState outcome = RunState::Failed;  // Cleared or Failed (given up)
    Difficulty difficulty = Difficulty::Normal;
    int player = 0;
    int friendChara = 0;
    // What the last Run showed: the place 1-10, kOutOfRanking or kNotRanked,
    // and whether rank.dat was rewritten.
    int rank = kNotRanked;
    bool rankSaved = false;

    static constexpr int kNotRanked = ResultShown::kNotRanked;
    static constexpr int kOutOfRanking = ResultShown::kOutOfRanking;
};

class Ranking : public Menu {
public:
    Ranking() : Menu(true) {}
    ~Ranking() override;
    Menu* Run() override;
};

class Option : public Menu {
public:
    Option();
    ~Option() override;
    Menu* Run() override;

    int testSound = -1;
};

Menu* GetLevelSelect();
Menu* GetPlayerSelect(Difficulty difficulty);
// Also puts the cursor on the other character.
Menu* GetMikataSelect(Difficulty difficulty, int player);
// Deletes the previous Starter, if any; the new one is not registered.
Menu* MakeStarter(Difficulty difficulty, int player, int friendChara);
// How the watching of a replay ended.
enum class WatchEnd {
    Shown,   // its result screen was left
    Left,    // the viewer left with Esc
    RanOut,  // the record ended before the result screen
};
// Plays a replay back: its run from its choices, then its result screen.
// back gives the screen that follows.
Menu* WatchReplay(Replay replay, Menu* (*back)(WatchEnd end));
// The screen the replay being watched goes back to (back's answer); the
// watching is over.
Menu* AfterWatching(WatchEnd end);
Menu* GetResult(RunState outcome, Difficulty difficulty, int player, int friendChara);
// Renders the result screen's fixed text ahead, once the menu fonts exist, so that
// the screen opens without a dropped frame.
void PrepareResultScreen();
Menu* GetRanking();
Menu* GetOption();

// Sets the character names of the run and runs the main script at the
// difficulty; returns how the run ended.
RunState StartGame(const char* friendName, const char* playerName, Difficulty difficulty);

// Runs the key configuration inside the Option screen; stores the chosen
// pad-button masks into the key settings when it is left.
void KeyConfigScreen();
