// The frame boundary: window messages, 60 Hz pacing, the frame time, the play
// clock and the keyboard and pad input every loop of the game goes through.
#include "core/frame.h"

#include <cstdint>
#include <cstring>
#include <optional>

#include "core/config.h"
#include "core/replay_door.h"
#include "platform/platform.h"

Syori* currentSyori = nullptr;

int frameTime = 16;
unsigned char currentKeys[256];
unsigned char previousKeys[256];
bool frameProcessed = false;
bool frameDrawn = false;
int playTime = 0;
bool playClockRunning = false;

namespace {

KeySource* keySource = nullptr;

constexpr double kSlotMs = 1000.0 / 60.0;

InGameMenus inGameMenus;
std::optional<NormalSyori> normalSyori;  // made on the first request, ended only by ResetFrameServices

void FillKeyStates(KeyStates out) {
    for (int code = 0; code < 256; ++code)
        out[code] = (currentKeys[code] == 1 && previousKeys[code] == 0) ? 2 : currentKeys[code];
}

}  // namespace

int Syori::WaitFrame() {
    if (ProcessMessage() != 0) {
        DxLib_End();
        EndProcess(0);
    }
    // Nothing was processed since the last call: neither pace nor refresh input.
    if (!frameProcessed) return 0;
    PaceFrame();
    if (frameDrawn) MeasureFps();
    if (playClockRunning) playTime += frameTime;
    UpdateInput(*this);
    frameProcessed = false;
    frameDrawn = false;
    return 0;
}

// The fonts are made at once, so that a machine that cannot make them stops at start-up.
NormalSyori::NormalSyori() {
    font15.Handle();
    font12.Handle();
}

void NormalSyori::PaceFrame() {
    if (door::PaceFrame()) return;  // a replay keeps the pace it was played at
    if (fpsMode == 0) SleepUntilFrameSlot(*this);
    const int now = GetNowCount();
    if (frameInCycle == 0) cycleStart = now;
    if (lastFrameTime != -1) {
        // Unsigned subtraction: a clock that wraps around gives the right difference.
        const int elapsed = static_cast<int>(static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(lastFrameTime));
        if (elapsed >= 0 && elapsed < kFrameStallMs) frameTime = elapsed;
    }
    lastFrameTime = now;
    frameInCycle = (frameInCycle + 1) % 60;
}

// Frame k of a cycle starts no earlier than cycleStart + k * 1000/60 ms, and the
// next cycle no earlier than cycleStart + 1000 ms. A late frame never re-bases
// the cycle; it just runs without sleeping.
void SleepUntilFrameSlot(NormalSyori& syori) {
    int wait = 0;
    if (syori.frameInCycle != 0)
        wait = static_cast<int>(syori.cycleStart + syori.frameInCycle * kSlotMs) - GetNowCount();
    else if (syori.lastFrameTime != -1)
        wait = syori.cycleStart + 1000 - GetNowCount();
    if (wait > 0) SleepMs(wait);
}

int NormalSyori::KeyState(int code, int edge) {
    if (code < 0 || code >= 256) return 0;
    if (edge == 0) return currentKeys[code];
    return (currentKeys[code] == 1 && previousKeys[code] == 0) ? 1 : 0;
}

void NormalSyori::GetKeyStates(KeyStates out) { FillKeyStates(out); }

int NormalSyori::SeedRandom() {
    return SRand(door::StartRun([](const DateData& date) {
        // 32-bit arithmetic that wraps instead of overflowing.
        std::uint32_t seed = static_cast<std::uint32_t>(date.Year - 2010);
        seed = seed * 12 + static_cast<std::uint32_t>(date.Mon);
        seed = seed * 31 + static_cast<std::uint32_t>(date.Day);
        seed = seed * 24 + static_cast<std::uint32_t>(date.Hour);
        seed = seed * 60 + static_cast<std::uint32_t>(date.Min);
        seed = seed * 60 + static_cast<std::uint32_t>(date.Sec);
        return static_cast<int>(seed);
    }));
}

PauseResult NormalSyori::PauseMenu() { return inGameMenus.pause ? inGameMenus.pause(*this) : Syori::PauseMenu(); }

GameOverResult NormalSyori::GameOverMenu() {
    return inGameMenus.gameOver ? inGameMenus.gameOver(*this) : GameOverResult::BackToMenu;
}

int NormalSyori::StorySkip() { return door::StorySkip(autoStorySkip); }

void NormalSyori::OnRelease() { door::EndRun(); }

void SetInGameMenus(const InGameMenus& menus) { inGameMenus = menus; }

NormalSyori* GetNormalSyori() {
    if (!normalSyori) normalSyori.emplace();
    return &*normalSyori;
}

void ResetFrameServices() {
    door::Reset();
    normalSyori.reset();
    currentSyori = nullptr;
    frameTime = 16;
    std::memset(currentKeys, 0, sizeof currentKeys);
    std::memset(previousKeys, 0, sizeof previousKeys);
    frameProcessed = false;
    frameDrawn = false;
    playTime = 0;
    playClockRunning = false;
    ResetFpsMeasurement();
}

void UpdateInput(Syori& syori) {
    PollInput();
    door::PassKeys();
    if (currentKeys[key::F4]) {
        DxLib_End();
        EndProcess(0);
    }
    syori.pauseRequested = currentKeys[key::Esc] == 1 && previousKeys[key::Esc] == 0;
    syori.OnInput();
}

void PollInput() {
    std::memcpy(previousKeys, currentKeys, sizeof currentKeys);
    char held[256] = {};
    GetHitKeyStateAll(held);
    for (int code = 0; code < 256; ++code) currentKeys[code] = held[code] ? 1 : 0;

    // The pad only adds keys: it never releases a key held on the keyboard.
    const int padState = GetJoypadInputState(kPadInputFirst);
    if (padState & pad::Up) currentKeys[key::Up] = 1;
    if (padState & pad::Down) currentKeys[key::Down] = 1;
    if (padState & pad::Left) currentKeys[key::Left] = 1;
    if (padState & pad::Right) currentKeys[key::Right] = 1;
    if (padState & keyZ) currentKeys[key::Z] = 1;
    if (padState & keyX) currentKeys[key::X] = 1;
    if (padState & keyA) currentKeys[key::A] = 1;
    if (padState & keyS) currentKeys[key::S] = 1;
    if (padState & keyESC) currentKeys[key::Esc] = 1;

    if (keySource) {
        unsigned char added[256] = {};
        keySource->HeldKeys(added);
        for (int code = 0; code < 256; ++code)
            if (added[code]) currentKeys[code] = 1;
    }
}

void SetKeySource(KeySource* source) { keySource = source; }

int AnyKeyHeld() {
    KeyStates states;
    FillKeyStates(states);
    for (unsigned char state : states)
        if (state > 0) return 1;
    return 0;
}
