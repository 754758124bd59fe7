// The menu screens and their accessors. Every screen but Starter has one
// instance, made on first use and registered; its destructor empties the
// accessor, so the next request makes a fresh one.
#pragma once

#include "menu/menu.h"

// Encodings: difficulty 2 NORMAL / 3 HARD; player 0 First / 1 SwordMan;
// friend 0 First / 1 SwordMan / 2 none.

class Title : public Menu {
public:
    Title();
    ~Title() override;
    Menu* Run() override;

    int titleImage = -1;
    int cursor = 0;  // 0 Start, 1 Record, 2 Option, 3 Exit
};

class LevelSelect : public Menu {
public:
    LevelSelect() : Menu(true) {}
    ~LevelSelect() override;
    Menu* Run() override;

    int cursor = 0;  // 0 NORMAL, 1 HARD
};

class PlayerSelect : public Menu {
public:
    PlayerSelect() : Menu(true) {}
    ~PlayerSelect() override;
    Menu* Run() override;

    int difficulty = 2;
    int cursor = 0;
};

class MikataSelect : public Menu {
public:
    MikataSelect() : Menu(true) {}
    ~MikataSelect() override;
    Menu* Run() override;

    int difficulty = 2;
    int player = 0;
    int cursor = 0;  // the friend: 0 First, 1 SwordMan, 2 none
};

// Hands the choices to the script run and picks the screen after the game.
class Starter : public Menu {
public:
    Starter(int difficulty, int player, int friendChara);
    ~Starter() override;
    Menu* Run() override;

    int difficulty;
    int player;
    int friendChara;
};

class Result : public Menu {
public:
    Result() : Menu(true) {}
    ~Result() override;
    Menu* Run() override;

    int outcome = 1;  // status of the script run: 3 cleared, 1 failed
    int difficulty = 2;
    int player = 0;
    int friendChara = 0;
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
Menu* GetPlayerSelect(int difficulty);
// Also puts the cursor on the other character.
Menu* GetMikataSelect(int difficulty, int player);
// Deletes the previous Starter, if any; the new one is not registered.
Menu* MakeStarter(int difficulty, int player, int friendChara);
Menu* GetResult(int outcome, int difficulty, int player, int friendChara);
Menu* GetRanking();
Menu* GetOption();

// Sets the game-run globals and runs the main script; returns its status
// (3 cleared, 2 back to the menu, 1 given up).
int StartGame(const char* friendName, const char* playerName, int difficulty);

// Runs the key configuration inside the Option screen; stores the chosen
// pad-button masks into the key settings when it is left.
void KeyConfigScreen();
