// The pause and game-over menus. Stand-ins until the stage world exists.
#include "app/frame.h"

int NormalSyori::PauseMenu() { return -100; }
int NormalSyori::GameOverMenu() { return 1; }
