// The pause and game-over menus of the stage: modal loops over a frozen picture
// of it. Start-up makes them NormalSyori's PauseMenu and GameOverMenu.
#pragma once

class NormalSyori;

// -100 resumes the mission, 2 returns to the menu; the third choice ends the program.
int RunPauseMenu(NormalSyori& syori);
// 0 continues (and counts in continueCount), 1 returns to the menu, -100 is Esc.
int RunGameOverMenu(NormalSyori& syori);
