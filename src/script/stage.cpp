// The stage loop of a mission, its clear and failure conditions, and the
// world-level operations of the mission commands.
#include "script/stage.h"

#include <cstdio>
#include <optional>

#include "chara/enemy_chara.h"
#include "chara/image_set.h"
#include "chara/player_chara.h"
#include "chara/sound_effects.h"
#include "core/fatal.h"
#include "core/frame.h"
#include "platform/platform.h"
#include "script/play_observer.h"
#include "script/script.h"
#include "script/script_context.h"
#include "script/story.h"
#include "world/draw.h"
#include "world/map.h"
#include "world/stage_state.h"
#include "world/world.h"

namespace {

class SilentObserver final : public PlayObserver {};
SilentObserver silentObserver;
// Never null: SetPlayObserver puts silentObserver back when given null, so the calls below need no
// test.
PlayObserver* playObserver = &silentObserver;

bool InFlagZone(const Chara& chara) { return Stage().InFlagZone(chara.x, chara.y); }

// Empty slots are passed in as null and skipped by the lambda, so the player, the friends and the
// list can all go through the same test.
int CountedAlliesInZone() {
    int count = 0;
    auto consider = [&count](const Chara* chara) {
        if (chara && chara->counted && InFlagZone(*chara)) ++count;
    };
    consider(Stage().playerChara);
    for (PlayerChara* friendOne : Stage().friendSlots) consider(friendOne);
    for (Chara* chara = Stage().charaList; chara; chara = chara->next) consider(chara);
    return count;
}

}  // namespace

// Conditions are alternatives: the first enabled one that holds clears the stage, and a condition
// whose flag is off is ignored.
int TestNextZyouken() {
    const StageState& stage = Stage();
    if (stage.nextAllDefeat && !Stage().enemyList) return 1;
    if (stage.nextAllTargetDefeat && stage.remainingTargets <= 0) return 1;
    if (stage.nextGotoFragZone && Stage().playerChara && InFlagZone(*Stage().playerChara)) return 1;
    // With targetAllies at 3, two counted allies in the zone are not enough; the stage clears in
    // the frame when the third is inside too.
    if (stage.nextAllTaketoFragZone && CountedAlliesInZone() == stage.targetAllies) return 1;
    return 0;
}

// The order of the tests is the priority: with nextAllDefeat and nextGotoFragZone both set the
// answer is ReachZone, although TestNextZyouken accepts either.
MissionGoal CurrentMissionGoal() {
    const StageState& stage = Stage();
    if (stage.nextAllTaketoFragZone) return MissionGoal::BringAlliesToZone;
    if (stage.nextGotoFragZone) return MissionGoal::ReachZone;
    if (stage.nextAllDefeat) return MissionGoal::DefeatAll;
    if (stage.nextAllTargetDefeat) return MissionGoal::DefeatTargets;
    return MissionGoal::None;
}

// The death of the player's character fails the stage whatever flags are set; the other tests each
// need their own miss flag.
int TestMissZyouken() {
    const StageState& stage = Stage();
    if (Stage().playerChara && Stage().playerChara->state == chara_state::kDead) return 1;
    if (stage.missAllTargetDefeat && stage.targetAllies <= 0) return 1;
    if (stage.missTargetDefeat && stage.targetAllyLost) return 1;
    if (stage.missTaketoFragZone)
        for (EnemyChara* enemy = Stage().enemyList; enemy; enemy = enemy->NextEnemy())
            if (enemy->counted && InFlagZone(*enemy)) return 1;
    return 0;
}

void SetPlayObserver(PlayObserver* observer) { playObserver = observer ? observer : &silentObserver; }

PlayObserver& CurrentPlayObserver() { return *playObserver; }

StageResult RunStage() {
    playObserver->OnStageBegin();
    playClockRunning = true;
    std::optional<StageResult> result;  // empty while the stage goes on
    for (;;) {
        currentSyori->WaitFrame();
        UpdateWorldObjects();
        ResolveWorldInteractions();
        if (TestNextZyouken() == 1) result = StageResult::Cleared;
        // A failure in the same frame as a clear wins.
        if (TestMissZyouken() == 1) result = StageResult::Failed;
        // Runs before the result is acted on, so the frame that decides the stage is still drawn.
        EndStageFrame();
        if (result) break;
        // Reached only while the stage is undecided, so a pause request cannot turn a clear or a
        // failure into BackToMenu.
        if (currentSyori->pauseRequested && currentSyori->PauseMenu() == PauseResult::BackToMenu) {
            result = StageResult::BackToMenu;
            break;
        }
    }
    playClockRunning = false;
    playObserver->OnStageEnd(*result);
    return *result;
}

void LoadStageMap(const char* name) {
    ReleaseDecorations();
    Stage().notEnterZoneList.reset();
    playObserver->OnMapLoaded(name);
    // LoadMapFile returns 0 on success. The name is tried as written first, then behind scriptDir:
    // "data\\" and "a.map" give "data\\a.map".
    if (LoadMapFile(name, scriptDir) == 0) return;
    char path[kMapPathMax + 1];
    const int written = std::snprintf(path, sizeof path, "%s%s", scriptDir, name);
    // snprintf returns the length it needed, so a value of sizeof path or more means the path was
    // cut; that is fatal, rather than loading whatever the shortened name points to.
    if (written < 0 || written >= static_cast<int>(sizeof path) || LoadMapFile(path, scriptDir) != 0)
        ReportFatalError(4, fatal::kText);
}

// Unlike ClearWorld, this leaves the player's character and the friends in their slots, so they
// carry over to the new map.
void ClearStageObjects(const char* name) {
    DeleteCharaList();
    DeleteEnemyList();
    DeleteTamaList();
    DeleteItemList();
    ClearMiniGraphs();
    ClearCaption();
    LoadStageMap(name);
}

// ReleaseAllSoundEffects is deliberately not part of this: RetryBatch replays the same commands
// after calling it, and a Meirei_PlaySound that has lost its sound plays nothing.
void ClearWorld() {
    ReleaseAllImageSets();
    // The decorations' pictures were just released with the other image sets.
    ReleaseDecorations();
    ReleaseMap();
    RemoveFromWorld(Stage().playerChara);  // which empties the slot
    DeleteCharaList();
    DeleteEnemyList();
    for (PlayerChara* slot : Stage().friendSlots) RemoveFromWorld(slot);
    DeleteTamaList();
    DeleteItemList();
    ClearMiniGraphs();
    ClearCaption();
}

void ResetPlayState() {
    ClearWorld();
    ReleaseDecorations();
    ReleaseAllSoundEffects();
    Stage().ResetForNewGame();
    scriptDir[0] = '\0';
    playerCharaName[0] = '\0';
    // Also correct after EndRun has already freed the name, since delete[] on null does nothing.
    delete[] friendCharaName;
    friendCharaName = nullptr;
    scriptContext = nullptr;
}
