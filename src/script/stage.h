// The stage loop of a mission, the tests of its clear and failure conditions
// (kept in the world's StageState), and the world-level operations of the
// mission commands.
#pragma once

enum class StageResult {
    Cleared = 0,
    Failed = 1,
    BackToMenu = 2,  // chosen in the pause menu
};
StageResult RunStage();
int TestNextZyouken();
int TestMissZyouken();
void LoadStageMap(const char* name);
void ClearStageObjects(const char* name);
void ClearWorld();
// Puts the world, the mission and the script run back to their state at
// program start, releasing what a run or a test left behind.
void ResetPlayState();
