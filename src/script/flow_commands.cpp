// The flow commands: story and mission brackets, choices and waits.
#include "chara/sound_effects.h"
#include "core/frame.h"
#include "platform/platform.h"
#include "script/meirei.h"
#include "script/script_context.h"
#include "script/script_reader.h"
#include "script/stage.h"
#include "script/story.h"
#include "world/stage_state.h"

// A scene takes the screen from the caption of the leg before it.
void Meirei_StartStory::Execute(ScriptContext& context) {
    ClearCaption();
    context.backGraphIsGame = false;
    context.mesBoxVisible = true;
    context.skipArmed = false;
}

void Meirei_EndStory::Execute(ScriptContext& context) {
    for (int* picture : {&context.backGraph, &context.leftTatie, &context.rightTatie}) {
        if (*picture != -1) {
            DeleteGraph(*picture);
            *picture = -1;
        }
    }
}

void Meirei_StartMission::Execute(ScriptContext& context) {
    Stage().ResetForMission();
    LoadStageMap(map.c_str());
    context.missionActive = true;
    context.fadeInPending = true;
}

void Meirei_EndMission::Execute(ScriptContext& context) {
    WipeOut();
    ClearWorld();
    context.missionActive = false;
    ReleaseAllSoundEffects();
}

// Shows the choices, then skips the script forward to the chosen case marker;
// the next batch is parsed from just after it.
void Meirei_Select::Execute(ScriptContext& context) {
    context.mesBoxVisible = true;
    context.mesText = text;
    const int choice = SelectMenu(context);
    const std::string marker = "Case_" + std::to_string(choice);
    for (;;) {
        const std::string word = ReadScriptWord(context.scriptFile, scriptlimit::kSkippedWord);
        if (word.empty() || word == marker) return;
    }
}

void Meirei_Wait::Execute(ScriptContext&) {
    const int start = GetNowCount();
    for (;;) {
        // Elapsed time against the length, so that a huge length cannot overflow.
        if (WaitEnds(GetNowCount() - start >= milliseconds)) return;
        if (currentSyori->KeyState(key::X, 0)) return;
        currentSyori->WaitFrame();
        EndStageFrame();
    }
}
