// The mission commands: the stage run, conditions, zones, the map change and
// the placing of characters, enemies and items.
#include <cstring>

#include "script/meirei.h"
#include "script/placing.h"
#include "script/script.h"
#include "script/script_context.h"
#include "script/stage.h"
#include "script/story.h"
#include "world/stage_state.h"

// Sets up a mission from script commands and plays it. The commands write conditions, zones and
// placements into the stage, then Stop runs it and hands the outcome to the script through
// runState. Enemies are built when their command is constructed and placed when it executes, so a
// batch that runs again needs Reset first to have an enemy ready.
void Meirei_Stop::Execute(ScriptContext& context) {
    // Clearing the flag makes the fade happen once per StartMission or ChangeMap; a second Stop on
    // the same map starts without it.
    if (context.fadeInPending) {
        WipeIn();
        context.fadeInPending = false;
    }
    switch (RunStage()) {
        case StageResult::Cleared:
            context.runState = RunState::Running;  // the batch goes on after Stop
            break;
        case StageResult::Failed:
            context.runState = RunState::Failed;
            break;
        case StageResult::BackToMenu:
            context.runState = RunState::BackToMenu;
            break;
    }
}

void Meirei_NextZyouken::Execute(ScriptContext&) {
    StageState& stage = Stage();
    // Conditions add up: kind 0 followed by kind 2 leaves both flags set. Kind -1 falls to the
    // default, which clears all four.
    switch (kind) {
    case 0: stage.nextAllDefeat = true; break;
    case 1: stage.nextAllTargetDefeat = true; break;
    case 2: stage.nextGotoFragZone = true; break;
    case 3: stage.nextAllTaketoFragZone = true; break;
    default:
        stage.nextAllDefeat = stage.nextAllTargetDefeat = stage.nextGotoFragZone = stage.nextAllTaketoFragZone = false;
        break;
    }
}

void Meirei_MissZyouken::Execute(ScriptContext&) {
    StageState& stage = Stage();
    // Resetting here clears the three miss flags alone; the conditions set by NextZyouken stay.
    switch (kind) {
    case 0: stage.missAllTargetDefeat = true; break;
    case 1: stage.missTargetDefeat = true; break;
    case 2: stage.missTaketoFragZone = true; break;
    default: stage.missAllTargetDefeat = stage.missTargetDefeat = stage.missTaketoFragZone = false; break;
    }
}

void Meirei_SetFlagZone::Execute(ScriptContext&) {
    // There is one flag zone, and each command writes one corner of it. Until End runs, x2 and y2
    // keep their earlier values.
    FlagZone& zone = Stage().flagZone;
    if (!isEnd) {
        zone.x1 = x;
        zone.y1 = y;
    } else {
        zone.x2 = x;
        zone.y2 = y;
    }
}

// The next map load frees the rectangles.
void Meirei_NotEnterZone::Execute(ScriptContext&) {
    // Start adds a zone instead of overwriting one, and End passes only a corner, so each End
    // belongs after its Start.
    if (!isEnd)
        Stage().AddNotEnterZone(x, y);
    else
        Stage().SetNotEnterZoneEnd(x, y);
}

void Meirei_TargetHpDraw::Execute(ScriptContext&) { Stage().targetHpDraw = on; }

void Meirei_ChangeMap::Execute(ScriptContext& context) {
    // The wipe comes before the objects are cleared, and the next Stop wipes the new map in.
    WipeOut();
    ClearStageObjects(map.c_str());
    context.fadeInPending = true;
}

void Meirei_CharaPut::Execute(ScriptContext& context) { PlaceChara(name.c_str(), x, y, direction, context.difficulty); }

void Meirei_ItemPut::Execute(ScriptContext&) { PlaceItem(className.c_str(), x, y); }

void Meirei_ControlChara::Execute(ScriptContext&) {
    // The parser keeps the word within the buffer.
    std::strncpy(playerCharaName, className.c_str(), sizeof playerCharaName - 1);
    // strncpy writes no terminator when the word fills the count, so the last byte is set by hand.
    // The sizeof works only while playerCharaName is an array, not a pointer.
    playerCharaName[sizeof playerCharaName - 1] = '\0';
}

void Meirei_FriendChara::Execute(ScriptContext&) { SetFriendChara(className.c_str()); }

Meirei_EnemyPut::Meirei_EnemyPut(std::string className, int x, int y, int direction, Difficulty difficulty)
    : className(std::move(className)), x(x), y(y), direction(direction), difficulty(difficulty) {
    // Without this-> the name would mean the parameter, which has already been moved from.
    prepared = CreateEnemy(this->className.c_str(), x, y, direction, difficulty);
}

// An enemy never placed (its batch ended early) is still the command's.
Meirei_EnemyPut::~Meirei_EnemyPut() {
    if (prepared) DeletePreparedEnemy(prepared);
}

void Meirei_EnemyPut::Execute(ScriptContext&) {
    // After placing, enemyList owns the enemy, so prepared must be null by then or the destructor
    // would delete it again.
    if (prepared) PlacePreparedEnemy(prepared, false);
}

void Meirei_EnemyPut::Reset() {
    // An enemy left unplaced is deleted first, since overwriting the pointer would leak it.
    if (prepared) DeletePreparedEnemy(prepared);
    prepared = CreateEnemy(className.c_str(), x, y, direction, difficulty);
}

Meirei_Target::Meirei_Target(std::string name, int x, int y, int direction, bool isEnemy, Difficulty difficulty)
    : name(std::move(name)), x(x), y(y), direction(direction), isEnemy(isEnemy), difficulty(difficulty) {
    // For a CharaPut target prepared stays null, so the destructor and Reset have nothing to do.
    if (isEnemy) prepared = CreateEnemy(this->name.c_str(), x, y, direction, difficulty);
}

Meirei_Target::~Meirei_Target() {
    if (prepared) DeletePreparedEnemy(prepared);
}

void Meirei_Target::Execute(ScriptContext&) {
    if (!isEnemy) {
        PlaceTargetChara(name.c_str(), x, y, direction, difficulty);
    } else if (prepared) {
        // True marks the enemy as a target; EnemyPut passes false.
        PlacePreparedEnemy(prepared, true);
    }
}

void Meirei_Target::Reset() {
    // Unlike EnemyPut, an enemy still waiting to be placed is kept, and a new one is built only
    // when there is none.
    if (isEnemy && !prepared) prepared = CreateEnemy(name.c_str(), x, y, direction, difficulty);
}
