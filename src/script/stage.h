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
// The clear condition a player of the stage pursues. Any one set condition
// clears the stage; when several are set, the goal is the way that serves the
// others too: bringing the counted allies walks the user's character to the
// zone as well, a zone ends the stage whatever enemies are left, and hunting
// every enemy defeats the counted ones among them.
enum class MissionGoal { None, DefeatAll, DefeatTargets, ReachZone, BringAlliesToZone };
MissionGoal CurrentMissionGoal();
int TestNextZyouken();
int TestMissZyouken();
void LoadStageMap(const char* name);
void ClearStageObjects(const char* name);
void ClearWorld();
// Puts the world, the mission and the script run back to their state at
// program start, releasing what a run or a test left behind.
void ResetPlayState();
