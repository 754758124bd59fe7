// Program entry: start-up, the scene loop and shutdown.
#pragma once

void StartUp();
// Makes the stage's pause and game-over menus those of the frame services.
void ConnectInGameMenus();
// StartUp, the scene loop, shutdown; never returns (the process ends with its status).
[[noreturn]] void GameMain();
