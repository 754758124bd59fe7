// The stage loop of a mission, its clear and failure conditions, and the
// world-level operations of the mission commands.
#include "script/stage.h"

#include <cstdio>

#include "chara/enemy_chara.h"
#include "chara/image_set.h"
#include "chara/player_chara.h"
#include "chara/sound_effects.h"
#include "core/fatal.h"
#include "core/frame.h"
#include "platform/platform.h"
#include "script/script.h"
#include "script/script_context.h"
#include "script/story.h"
#include "world/draw.h"
#include "world/map.h"
#include "world/world.h"

int nextAllDefeat = 0;
int nextAllTargetDefeat = 0;
int nextGotoFragZone = 0;
int nextAllTaketoFragZone = 0;
int missAllTargetDefeat = 0;
int missTargetDefeat = 0;
int missTaketoFragZone = 0;
int targetAllyLost = 0;
int remainingTargets = 0;
int targetAllies = 0;
int targetHpDraw = 1;
FlagZone flagZone;
NotEnterZoneRect* notEnterZoneList = nullptr;

namespace {

constexpr int kGoOn = -100;

// The edges belong to the zone.
bool InFlagZone(const Chara& chara) {
    return flagZone.x1 <= chara.x && chara.x <= flagZone.x2 && flagZone.y1 <= chara.y && chara.y <= flagZone.y2;
}

int CountedAlliesInZone() {
    int count = 0;
    auto consider = [&count](const Chara* chara) {
        if (chara && chara->counted == 1 && InFlagZone(*chara)) ++count;
    };
    consider(playerChara);
    for (PlayerChara* friendOne : friendSlots) consider(friendOne);
    for (Chara* chara = charaList; chara; chara = chara->next) consider(chara);
    return count;
}

void FreeNotEnterZones() {
    while (notEnterZoneList) {
        NotEnterZoneRect* zone = notEnterZoneList;
        notEnterZoneList = zone->next;
        delete zone;
    }
}

}  // namespace

void ResetMissionGlobals() {
    nextAllDefeat = nextAllTargetDefeat = nextGotoFragZone = nextAllTaketoFragZone = 0;
    missAllTargetDefeat = missTargetDefeat = missTaketoFragZone = 0;
    targetAllyLost = remainingTargets = targetAllies = 0;
}

int TestNextZyouken() {
    if (nextAllDefeat == 1 && !enemyList) return 1;
    if (nextAllTargetDefeat == 1 && remainingTargets <= 0) return 1;
    if (nextGotoFragZone == 1 && playerChara && InFlagZone(*playerChara)) return 1;
    if (nextAllTaketoFragZone == 1 && CountedAlliesInZone() == targetAllies) return 1;
    return 0;
}

int TestMissZyouken() {
    if (playerChara && playerChara->state == chara_state::kDead) return 1;
    if (missAllTargetDefeat == 1 && targetAllies <= 0) return 1;
    if (missTargetDefeat == 1 && targetAllyLost == 1) return 1;
    if (missTaketoFragZone == 1)
        for (EnemyChara* enemy = enemyList; enemy; enemy = enemy->NextEnemy())
            if (enemy->counted == 1 && InFlagZone(*enemy)) return 1;
    return 0;
}

int RunStage() {
    playClockRunning = 1;
    int result = kGoOn;
    for (;;) {
        currentSyori->WaitFrame();
        UpdateWorldObjects();
        ResolveWorldInteractions();
        if (TestNextZyouken() == 1) result = 0;
        // A failure in the same frame as a clear wins.
        if (TestMissZyouken() == 1) result = 1;
        EndStageFrame();
        if (result != kGoOn) break;
        if (currentSyori->pauseRequested == 1) {
            result = currentSyori->PauseMenu();
            if (result != kGoOn) break;
        }
    }
    playClockRunning = 0;
    return result;
}

void LoadStageMap(const char* name) {
    ReleaseDecorations();
    FreeNotEnterZones();
    if (LoadMapFile(name) == 0) return;
    char path[kMapPathMax + 1];
    const int written = std::snprintf(path, sizeof path, "%s%s", scriptDir, name);
    if (written < 0 || written >= static_cast<int>(sizeof path) || LoadMapFile(path) != 0)
        ReportFatalError(4, fatal::kText);
}

void ClearStageObjects(const char* name) {
    DeleteCharaList();
    DeleteEnemyList();
    DeleteTamaList();
    DeleteItemList();
    ClearMiniGraphs();
    LoadStageMap(name);
}

void ClearWorld() {
    ReleaseAllImageSets();
    // The decorations' pictures were just released with the other image sets.
    ReleaseDecorations();
    ReleaseMap();
    delete playerChara;  // the destructor empties the slot
    DeleteCharaList();
    DeleteEnemyList();
    for (PlayerChara*& slot : friendSlots) delete slot;
    DeleteTamaList();
    DeleteItemList();
    ClearMiniGraphs();
}

void ResetPlayState() {
    ClearWorld();
    FreeNotEnterZones();
    ReleaseAllSoundEffects();
    ResetMissionGlobals();
    flagZone = FlagZone{};
    targetHpDraw = 1;
    scriptDir[0] = '\0';
    playerCharaName[0] = '\0';
    delete[] friendCharaName;
    friendCharaName = nullptr;
    difficulty = -100;
    scriptContext = nullptr;
}
