// A game: one run of the main script, batch by batch, with the retry of a
// failed mission.
#include <string_view>

#include "chara/sound_effects.h"
#include "core/fatal.h"
#include "core/frame.h"
#include "platform/platform.h"
#include "script/script.h"
#include "script/script_context.h"
#include "script/stage.h"
#include "script/story.h"

char playerCharaName[32] = "";
char* friendCharaName = nullptr;
ScriptContext* scriptContext = nullptr;

namespace {

// A command reports its outcome only through context.runState, so it is tested after each one. On
// Failed or BackToMenu the rest of the batch is skipped, but the commands stay in the vector,
// where RetryBatch can reset and reuse them.
void ExecuteBatch(ScriptContext& context) {
    for (const auto& command : context.commands) {
        command->Execute(context);
        if (context.runState == RunState::Failed || context.runState == RunState::BackToMenu) return;
    }
}

// Prepares the same command objects for another pass instead of parsing them again. The wipe comes
// first because it still draws the map and the objects that ClearWorld then removes. Without the
// return to Running, ExecuteBatch would stop again after the first command.
void RetryBatch(ScriptContext& context) {
    WipeOut();
    ClearWorld();
    context.missionActive = false;
    context.runState = RunState::Running;
    for (const auto& command : context.commands) command->Reset();
}

void EndRun(ScriptContext& context) {
    if (context.missionActive) {
        WipeOut();
        ClearWorld();
        context.missionActive = false;
    }
    // Whatever a story left on screen goes with the run: sounds, overlays, the
    // caption and the pictures of a scene that had no EndStory.
    ReleaseAllSoundEffects();
    ClearMiniGraphs();
    ClearCaption();
    for (int* picture : {&context.backGraph, &context.leftTatie, &context.rightTatie}) {
        if (*picture != -1) DeleteGraph(*picture);
        *picture = -1;
    }

    if (context.scriptFile != 0) FileRead_close(context.scriptFile);
    if (context.inGoSub && context.returnFile != 0) FileRead_close(context.returnFile);
    context.scriptFile = context.returnFile = 0;

    delete[] friendCharaName;
    friendCharaName = nullptr;
    currentSyori->OnRelease();
    // Commands go after ReleaseAllSoundEffects because the registry empties the slot inside each
    // Meirei_PlaySound that is still alive.
    DeleteCommands(context);
}

}  // namespace

// Popping from the back fixes the order of destruction, which clear() would leave open.
void DeleteCommands(ScriptContext& context) {
    while (!context.commands.empty()) context.commands.pop_back();
}

RunState RunScript(const char* path, Syori* frameServices, Difficulty difficulty) {
    ScriptContext context;
    context.difficulty = difficulty;
    context.underscoreSpaces = std::string_view(path).starts_with("data\\en\\");
    scriptContext = &context;
    currentSyori = frameServices ? frameServices : GetNormalSyori();
    // A run left in the middle (a replay the viewer stops) ends as any run
    // does: the world, the sounds and the files go with it.
    struct EndWhenLeft {
        ScriptContext& context;
        bool ended = false;
        ~EndWhenLeft() {
            if (ended) return;
            EndRun(context);
            scriptContext = nullptr;
        }
    } endWhenLeft{context};
    currentSyori->SeedRandom();

    context.scriptFile = FileRead_open(path, 0);
    if (context.scriptFile == 0) ReportFatalError(4, fatal::kText);
    SetScriptDir(path);

    currentSyori->WaitFrame();
    playClockRunning = false;
    playTime = 0;

    for (;;) {
        if (context.commands.empty()) ParseBatch(context);
        ExecuteBatch(context);
        if (context.runState == RunState::BackToMenu) break;
        if (context.runState == RunState::Failed) {
            // Giving up and Esc both end the run.
            if (currentSyori->GameOverMenu() != GameOverResult::Continue) break;
            RetryBatch(context);
            continue;
        }
        DeleteCommands(context);
        if (FileRead_eof(context.scriptFile)) {
            context.runState = RunState::Cleared;
            break;
        }
    }

    endWhenLeft.ended = true;
    EndRun(context);
    scriptContext = nullptr;
    return context.runState;
}
