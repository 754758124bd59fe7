// The pause and game-over menus of the stage: modal loops over a frozen picture
// of it. Start-up makes them NormalSyori's PauseMenu and GameOverMenu.
#pragma once

#include "core/frame.h"

// Resume or BackToMenu; the third choice ends the program.
PauseResult RunPauseMenu(NormalSyori& syori);
// Continue (counted in continueCount), BackToMenu, or Cancelled by Esc.
GameOverResult RunGameOverMenu(NormalSyori& syori);
// Renders the menus' texts ahead, so that neither opens with a heavy frame.
void PrepareInGameMenus(NormalSyori& syori);
