// Stand-ins for the stage world until it exists: they do nothing.
#include "chara/sound_effects.h"
#include "script/placing.h"
#include "script/stage.h"
#include "world/draw.h"

// These empty bodies give the declared functions a definition to link against, so callers can run
// with no world behind them.
void DrawMap() {}
void DrawWorldObjects() {}
void DrawDecorations() {}
void DrawHud() {}

int nextAllDefeat, nextAllTargetDefeat, nextGotoFragZone, nextAllTaketoFragZone;
int missAllTargetDefeat, missTargetDefeat, missTaketoFragZone;
int targetAllyLost, remainingTargets, targetAllies;
// The one global here that starts nonzero, so showing the target's HP is the default.
int targetHpDraw = 1;
FlagZone flagZone;
NotEnterZoneRect* notEnterZoneList;

void ResetMissionGlobals() {}
int RunStage() { return 0; }
int TestNextZyouken() { return 0; }
int TestMissZyouken() { return 0; }
void LoadStageMap(const char*) {}
void ClearStageObjects(const char*) {}
void ClearWorld() {}

void PlaceChara(const char*, int, int, int) {}
void PlaceTargetChara(const char*, int, int, int) {}
// Callers get null here, so no enemy exists after the call.
EnemyChara* CreateEnemy(const char*, int, int, int) { return nullptr; }
// The pointer is taken by reference and emptied, so the caller cannot go on using an enemy it has
// handed over.
void PlacePreparedEnemy(EnemyChara*& prepared, bool) { prepared = nullptr; }
void DeletePreparedEnemy(EnemyChara*) {}
void PlaceItem(const char*, int, int) {}
void SetFriendChara(const char*) {}

SoundEffectEntry* soundEffectList;
int RegisterSoundEffect(SoundEffectEntry**, const char*, int) { return -1; }
void PlaySoundEffectAt(double, SoundEffectEntry*) {}
void ReleaseSoundEffect(SoundEffectEntry*) {}
void ReleaseAllSoundEffects() {}
