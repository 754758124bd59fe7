// The record of one script run: the file being parsed, the story screen's
// state and the batch of commands being executed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/difficulty.h"
#include "script/meirei.h"
#include "script/script.h"

struct ScriptContext {
    bool missionActive = false;  // between StartMission and EndMission
    int leftTatie = -1;     // left portrait picture
    bool leftTatieTurn = false;  // drawn mirrored
    int rightTatie = -1;
    bool rightTatieTurn = false;
    int backGraph = -1;       // story background picture
    bool backGraphIsGame = false;  // the stage world is the background
    bool mesBoxVisible = true;
    // True once the skip key went down during the current scene: only then
    // does holding it run through the messages. A key still held from play
    // (specials are on the same key) must not skip a scene the player never saw.
    bool skipArmed = false;
    std::string mesText;   // UTF-8; lines separated by backslashes
    std::string mesNameL;  // UTF-8
    std::string mesNameR;  // UTF-8
    int scriptFile = 0;     // file being parsed
    int returnFile = 0;     // file saved by GoSub
    bool inGoSub = false;
    bool fadeInPending = false;  // the next screen shown starts with a wipe-in
    RunState runState = RunState::Running;
    Difficulty difficulty = Difficulty::Normal;  // handed to every enemy placed
    std::vector<std::unique_ptr<Meirei>> commands;  // the current batch, owned
    bool startMissionPending = false;  // the last batch ended at the word StartMission
    // The run began with an English script (under data\en\), whose texts
    // and names write their spaces as underscores.
    bool underscoreSpaces = false;
};

// The context of the run in progress; null outside a run.
extern ScriptContext* scriptContext;

// Deletes the batch's commands, last to first.
void DeleteCommands(ScriptContext& context);
// Reads and appends the next batch of commands to context.commands.
void ParseBatch(ScriptContext& context);
// Sets scriptDir to the directory part of path.
void SetScriptDir(const char* path);
