// The story commands: messages, backgrounds, portraits, the white fade, music
// and sound effects.
#include <algorithm>

#include "chara/sound_effects.h"
#include "core/fatal.h"
#include "core/frame.h"
#include "platform/platform.h"
#include "script/meirei.h"
#include "script/script.h"
#include "script/script_context.h"
#include "script/story.h"
#include "world/draw.h"

namespace {

void StartMusic(const std::string& file, int playType) {
    // A file that cannot be played is silence, not an error.
    if (PlayMusic(file.c_str(), playType) == -1) PlayMusic((std::string(scriptDir) + file).c_str(), playType);
}

// Shows the stage while something plays; a new press of X stops waiting.
template <class Playing>
void WaitWhilePlaying(Playing playing) {
    while (!WaitEnds(!playing())) {
        if (currentSyori->KeyState(key::X, 1)) return;
        currentSyori->WaitFrame();
        EndStageFrame();
    }
}

}  // namespace

int LoadScriptPicture(const std::string& file, bool alsoDataDir) {
    int handle = LoadGraph(file.c_str());
    if (handle == -1) handle = LoadGraph((std::string(scriptDir) + file).c_str());
    if (handle == -1 && alsoDataDir) handle = LoadGraph(("data\\" + file).c_str());
    if (handle == -1) ReportFatalError(3, fatal::kImage);
    return handle;
}

void Meirei_Mes::Execute(ScriptContext& context) {
    context.mesBoxVisible = true;
    context.mesNameL = nameL;
    context.mesNameR = nameR;
    context.mesText = text;
    WaitMesKey(context);
}

void Meirei_HideMesBox::Execute(ScriptContext& context) {
    context.mesBoxVisible = false;
    WaitMesKey(context);
}

void Meirei_BackGraphSet::Execute(ScriptContext& context) {
    if (context.backGraph != -1) {
        DeleteGraph(context.backGraph);
        context.backGraph = -1;
    }
    if (isGame) {
        if (!context.missionActive) ReportFatalError(7, fatal::kCommand);
        context.backGraphIsGame = true;
        return;
    }
    context.backGraphIsGame = false;
    context.backGraph = LoadScriptPicture(file, false);
}

void Meirei_TatieDraw::Execute(ScriptContext& context) {
    int& picture = side == 0 ? context.leftTatie : context.rightTatie;
    (side == 0 ? context.leftTatieTurn : context.rightTatieTurn) = turn;
    if (picture != -1) {
        DeleteGraph(picture);
        picture = -1;
    }
    picture = LoadScriptPicture(file, false);
}

void Meirei_EffectWait::Execute(ScriptContext&) {
    if (kind != 0) return;
    double level = 0.0;  // alpha of the white box, 0.2 per ms
    do {
        if (currentSyori->KeyState(key::X, 1)) return;
        currentSyori->WaitFrame();
        level += frameTime * 0.2;
        EndFrame(*currentSyori, [level] {
            ClearDrawScreen();
            DrawMap();
            DrawWorldObjects();
            DrawMiniGraphs();
            SetBlendOrDie(kBlendAlpha, std::min(255, static_cast<int>(level)));
            DrawBox(0, 0, 640, 480, GetColor(255, 255, 255), 1);
        });
    } while (level < 255);
}

void Meirei_PlayMusic::Execute(ScriptContext&) { StartMusic(file, kPlayLoop); }

void Meirei_PlayMusicWait::Execute(ScriptContext&) {
    StartMusic(file, kPlayBack);
    // Skipping stops the wait, not the music.
    WaitWhilePlaying([] { return CheckMusic() == 1; });
}

void Meirei_StopMusic::Execute(ScriptContext&) { StopMusic(); }

Meirei_PlaySound::Meirei_PlaySound(bool isWait, const std::string& file) : isWait(isWait) {
    if (RegisterSoundEffect(&sound, file.c_str(), 100) == 1) return;
    if (RegisterSoundEffect(&sound, (std::string(scriptDir) + file).c_str(), 100) == 1) return;
    if (RegisterSoundEffect(&sound, ("data\\" + file).c_str(), 100) == 1) return;
    ReportFatalError(7, fatal::kCommand, file.c_str());
}

Meirei_PlaySound::~Meirei_PlaySound() {
    // The registry keeps the entry (a sound may still be playing) and releases
    // it at the end of the mission or run; it must not empty this slot any more.
    if (sound) sound->ownerSlot = nullptr;
}

void Meirei_PlaySound::Execute(ScriptContext& context) {
    if (!sound) return;  // released with the mission's other sounds
    const int handle = sound->handle;
    SetPanSoundMem(0, handle);
    PlaySoundMem(handle, kPlayBack, 1);
    if (!isWait) return;
    if (context.fadeInPending) {
        WipeIn();
        context.fadeInPending = false;
    }
    WaitWhilePlaying([handle] { return CheckSoundMem(handle) == 1; });
}
