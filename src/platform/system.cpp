// Backend choice, start-up and shutdown, the clock, the date and random numbers.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>

#include "platform/internal.h"

namespace platform::detail {

Machine& M() {
    static Machine machine;
    return machine;
}

bool Headless() { return M().backend == Backend::Headless; }

int Now() {
    if (Headless()) return M().virtualNow;
    return static_cast<int>(SDL_GetTicks64() - M().startTicks);
}

std::string NativePath(const char* path) {
    std::string native = path ? path : "";
    for (char& c : native)
        if (c == '\\') c = '/';
    return native;
}

namespace {

std::mt19937& Generator() {
    static std::mt19937 generator(0);
    return generator;
}

bool InitWindowSubsystems() {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return false;
    }
    // Pads and sound are optional: without them the game runs without a pad or silent.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);
    return true;
}

}  // namespace

}  // namespace platform::detail

using namespace platform::detail;

namespace {
int handleGeneration = 0;
}  // namespace

int GetHandleGeneration() { return handleGeneration; }

namespace platform {

void SelectBackend(Backend backend, const HeadlessOptions& options) {
    M().backend = backend;
    M().options = options;
}

Backend CurrentBackend() { return M().backend; }

void HeadlessAdvanceClock(int ms) {
    if (ms > 0) M().virtualNow += ms;
}

int HeadlessFrame() { return M().frame; }

void HeadlessReset(const HeadlessOptions& options) {
    Machine& m = M();
    ++handleGeneration;
    if (m.initialised && m.backend != Backend::Headless) DxLib_End();
    m.backend = Backend::Headless;
    m.options = options;
    if (!m.initialised) {
        DxLib_Init();
    } else {
        ReleasePictures();
        QuitText();
        InitText();
        QuitAudio();
        InitAudio();
        ReleaseFiles();
        SetDrawBlendMode(kBlendNone, 255);
        SetDrawScreen(kBackScreen);
        ClearDrawScreen();
        ScreenFlip();
    }
    m.virtualNow = 0;
    m.frame = 0;
    m.closed = false;
    ResetInput();
    clsDx();
    SRand(0);
}

}  // namespace platform

int DxLib_Init() {
    Machine& m = M();
    if (m.initialised) return 0;
    if (m.backend == Backend::Headless) {
        // Nothing here may need a display or a sound card.
        if (SDL_Init(0) != 0) return -1;
        m.virtualNow = 0;
    } else {
        if (!InitWindowSubsystems()) return -1;
        m.startTicks = SDL_GetTicks64();
    }
    m.closed = false;
    m.frame = 0;
    if (!InitGraphics()) {
        QuitGraphics();
        SDL_Quit();
        return -1;
    }
    if (!InitText()) {
        QuitGraphics();
        SDL_Quit();
        return -1;
    }
    InitAudio();
    ResetInput();
    if (m.backend == Backend::Window) OpenGamePads();
    m.initialised = true;
    SetDrawBlendMode(kBlendNone, 255);
    ClearDrawScreen();
    return 0;
}

int DxLib_End() {
    Machine& m = M();
    if (!m.initialised) return 0;
    ++handleGeneration;
    if (m.backend == Backend::Headless) WriteDueShots(m.frame);
    ReleaseFiles();
    QuitAudio();
    QuitText();
    QuitGraphics();
    SDL_Quit();
    m.initialised = false;
    return 0;
}

int ProcessMessage() {
    Machine& m = M();
    if (m.backend == Backend::Window && m.initialised) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) HandleWindowEvent(event);
    } else if (m.backend == Backend::Headless) {
        UpdateHeadlessClose();
    }
    return m.closed ? -1 : 0;
}

int ChangeWindowMode(int windowed) {
    M().windowed = windowed != 0;
    if (M().window)
        SDL_SetWindowFullscreen(M().window, windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    return 0;
}

int SetMainWindowText(const char* text) {
    M().caption = text ? text : "";
    if (M().window) SDL_SetWindowTitle(M().window, M().caption.c_str());
    return 0;
}

// The icon is drawn in code, so the resource number only has to be accepted.
int SetWindowIconID(int) { return 0; }
int SetUseDirectInputFlag(int) { return 0; }
// Loose files under data/ are read; there are no packed archives to unlock.
int SetDXArchiveKeyString(const char*) { return 0; }
int SelectMidiMode(int) { return 0; }

bool AskYesNo(const char* text, const char* caption) {
    if (Headless()) return M().options.answerYes;
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
    };
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION;
    data.title = caption ? caption : "";
    data.message = text ? text : "";
    data.numbuttons = 2;
    data.buttons = buttons;
    int answer = 0;
    // With no display the box cannot be shown: the answer is No.
    if (SDL_ShowMessageBox(&data, &answer) != 0) return false;
    return answer == 1;
}

void SleepMs(int ms) {
    if (ms <= 0) return;
    if (Headless())
        M().virtualNow += ms;
    else
        SDL_Delay(static_cast<Uint32>(ms));
}

void EndProcess(int status) {
    DxLib_End();
    std::fflush(stdout);
    std::fflush(stderr);
    std::exit(status);
}

int GetNowCount() { return Now(); }

int GetDateTime(DateData* out) {
    if (!out) return -1;
    if (Headless()) {
        *out = M().options.date;
        return 0;
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    *out = DateData{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
    return 0;
}

int SRand(int seed) {
    Generator().seed(static_cast<std::uint32_t>(seed));
    return 0;
}

int GetRand(int max) {
    if (max <= 0) return 0;
    // Rejection sampling keeps every value equally likely and the sequence
    // the same on every machine (std distributions differ between libraries).
    const std::uint64_t range = static_cast<std::uint64_t>(max) + 1;
    const std::uint64_t limit = (std::uint64_t{1} << 32) / range * range;
    std::uint64_t value;
    do {
        value = Generator()();
    } while (value >= limit);
    return static_cast<int>(value % range);
}
