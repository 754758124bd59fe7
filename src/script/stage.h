// The stage loop of a mission, its clear and failure conditions, and the
// world-level operations of the mission commands.
#pragma once

// Clear conditions.
extern int nextAllDefeat;
extern int nextAllTargetDefeat;
extern int nextGotoFragZone;
extern int nextAllTaketoFragZone;
// Failure conditions.
extern int missAllTargetDefeat;
extern int missTargetDefeat;
extern int missTaketoFragZone;
extern int targetAllyLost;
extern int remainingTargets;  // counted enemies alive
extern int targetAllies;      // counted allies alive
extern int targetHpDraw;      // 1: the HUD shows the counted enemies' HP

struct FlagZone {
    int x1 = -100, y1 = -100, x2 = -100, y2 = 100;
};
extern FlagZone flagZone;

struct NotEnterZoneRect {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    NotEnterZoneRect* next = nullptr;
};
extern NotEnterZoneRect* notEnterZoneList;

// Sets the ten mission globals to 0 (StartMission).
void ResetMissionGlobals();
// 0 cleared, 1 failed, 2 back to the menu.
int RunStage();
int TestNextZyouken();
int TestMissZyouken();
void LoadStageMap(const char* name);
void ClearStageObjects(const char* name);
void ClearWorld();
// Puts the world, the mission and the script run back to their state at
// program start, releasing what a run or a test left behind.
void ResetPlayState();
