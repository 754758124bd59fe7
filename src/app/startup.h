// Program entry: start-up, the scene loop and shutdown.
#pragma once

#include "menu/menu.h"

struct AutoplayOptions;

void StartUp();
// Makes the stage's pause and game-over menus those of the frame services.
void ConnectInGameMenus();
// Puts every piece of the game back to its state at program start, with the
// in-game menus connected as start-up does; what the game holds is released
// on the platform that made it, which itself is left as it is. The tests
// begin each case here.
void ResetGame();
// StartUp, the scene loop, shutdown; never returns (the process ends with its status).
[[noreturn]] void GameMain();
[[noreturn]] void GameMain(SceneObserver& observer);
// Installs the autoplay as the key source, the play observer and the scene
// observer and runs the game.
[[noreturn]] void RunAutoplay(const AutoplayOptions& options);
