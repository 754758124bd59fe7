// The stage loop of a mission, the tests of its clear and failure conditions
// (kept in the world's StageState), and the world-level operations of the
// mission commands.
#pragma once

// 0 cleared, 1 failed, 2 back to the menu.
int RunStage();
int TestNextZyouken();
int TestMissZyouken();
void LoadStageMap(const char* name);
void ClearStageObjects(const char* name);
void ClearWorld();
