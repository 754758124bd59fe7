// Backend choice, start-up and shutdown, and the operations every backend
// answers in its own way: the clock, the date, input and the start-up question.
// Random numbers are the same on both.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "platform/internal.h"

namespace platform::detail {

Machine& TheMachine() {
    static Machine machine;
    return machine;
}

Backend& ActiveBackend() {
    Machine& m = TheMachine();
    if (!m.backend) {
        std::fprintf(stderr, "no platform backend was chosen before the first platform operation\n");
        std::abort();
    }
    return *m.backend;
}

int Now() { return ActiveBackend().Now(); }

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

}  // namespace

}  // namespace platform::detail

using namespace platform::detail;

namespace {
int handleGeneration = 0;
}  // namespace

void platform::detail::BumpHandleGeneration() { ++handleGeneration; }

int GetHandleGeneration() { return handleGeneration; }

namespace platform {

void UseBackend(std::unique_ptr<Backend> backend) {
    DxLib_End();
    TheMachine().backend = std::move(backend);
}

}  // namespace platform

int DxLib_Init() {
    Machine& m = TheMachine();
    if (m.initialised) return 0;
    if (!ActiveBackend().Start()) return -1;
    if (!InitGraphics() || !InitText()) {
        QuitGraphics();
        SDL_Quit();
        return -1;
    }
    InitAudio();
    m.initialised = true;
    SetDrawBlendMode(kBlendNone, 255);
    ClearDrawScreen();
    return 0;
}

#ifdef VANTREL_FUZZ
namespace platform {
void (*endProcessHook)(int status) = nullptr;
}
#endif

int DxLib_End() {
    Machine& m = TheMachine();
    if (!m.initialised) return 0;
#ifdef VANTREL_FUZZ
    // Under a fuzz harness the platform lives on: the harness resets it for the next input.
    if (platform::endProcessHook) return 0;
#endif
    BumpHandleGeneration();
    ActiveBackend().Stop();
    ReleaseFiles();
    QuitAudio();
    QuitText();
    QuitGraphics();
    SDL_Quit();
    m.initialised = false;
    return 0;
}

int ProcessMessage() { return ActiveBackend().PumpMessages() ? 0 : -1; }

int ChangeWindowMode(int windowed) {
    ActiveBackend().SetWindowed(windowed != 0);
    return 0;
}

int SetMainWindowText(const char* text) {
    ActiveBackend().SetCaption(text ? text : "");
    return 0;
}

// The icon is drawn in code, so the resource number only has to be accepted.
int SetWindowIconID(int) { return 0; }
int SetUseDirectInputFlag(int) { return 0; }
// Loose files under data/ are read; there are no packed archives to unlock.
int SetDXArchiveKeyString(const char*) { return 0; }
int SelectMidiMode(int) { return 0; }

bool AskYesNo(const char* text, const char* caption) {
    return ActiveBackend().AskYesNo(text ? text : "", caption ? caption : "");
}

void ShowErrorMessage(const char* text, const char* caption) {
    if (!text) text = "";
    // Standard error first: logs keep the message where no box can be shown.
    std::fprintf(stderr, "%s\n", text);
    std::fflush(stderr);
    ActiveBackend().ShowError(text, caption ? caption : "");
}

void SleepMs(int ms) {
    if (ms > 0) ActiveBackend().Sleep(ms);
}

namespace {
std::vector<void (*)()>& EndProcessWork() {
    static std::vector<void (*)()> work;
    return work;
}
}  // namespace

void AtEndProcess(void (*finish)()) { EndProcessWork().push_back(finish); }

void EndProcess(int status) {
    // Taken off the list before it runs: work that ends the process itself
    // (with a fatal error) comes back here and must not run again.
    for (auto& work = EndProcessWork(); !work.empty();) {
        void (*finish)() = work.back();
        work.pop_back();
        finish();
    }
#ifdef VANTREL_FUZZ
    // The fuzz harness ends the input here instead of the process.
    if (platform::endProcessHook) platform::endProcessHook(status);
#endif
    DxLib_End();
    std::fflush(stdout);
    std::fflush(stderr);
    std::exit(status);
}

int GetNowCount() { return Now(); }

int GetDateTime(DateData* out) {
    if (!out) return -1;
    *out = ActiveBackend().Date();
    return 0;
}

int GetHitKeyStateAll(char keys[256]) {
    if (!keys) return -1;
    std::memset(keys, 0, 256);
    ActiveBackend().ReadKeys(keys);
    return 0;
}

int GetJoypadInputState(int inputType) {
    if (inputType != kPadInputFirst) return 0;
    return ActiveBackend().PadBits();
}

int WaitKey() { return ActiveBackend().WaitKey(); }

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
