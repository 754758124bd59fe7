// State shared by the platform's source files. Only src/platform includes this.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace platform::detail {

// Visible to the platform's global functions through `using namespace detail`.
using ::platform::Backend;
using ::platform::HeadlessOptions;
using ::platform::KeyScriptLine;
using ::platform::ScreenShot;

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// What the backends share; the window backend fills window, the headless
// backend screenSurface.
struct Machine {
    Backend backend = Backend::Window;
    HeadlessOptions options;
    bool initialised = false;
    bool windowed = false;  // the default before ChangeWindowMode is full screen
    std::string caption = "Vantrel";

    SDL_Window* window = nullptr;
    SDL_Surface* screenSurface = nullptr;  // headless: what ScreenFlip presents into
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* backBuffer = nullptr;   // 640x480 target every drawing goes to
    SDL_Texture* frontBuffer = nullptr;  // window: the presented picture before scaling

    bool closed = false;     // ProcessMessage fails from then on
    int virtualNow = 0;      // headless clock, ms
    Uint64 startTicks = 0;   // window clock origin
    int frame = 0;           // input refreshes so far
};

Machine& M();

bool Headless();
// Milliseconds on the backend's clock.
int Now();

// Turns backslashes into slashes.
std::string NativePath(const char* path);

// Per-area set-up and release, called by DxLib_Init / DxLib_End / HeadlessReset.
bool InitGraphics();
void QuitGraphics();
void ReleasePictures();
bool InitText();
void QuitText();
void InitAudio();
void QuitAudio();
void ReleaseFiles();
void ResetInput();
void OpenGamePads();
void HandleWindowEvent(const SDL_Event& event);
// Headless: the key script's close lines up to the current frame close the window.
void UpdateHeadlessClose();

// The alpha every draw is multiplied by under the current blend mode.
Uint8 CurrentBlendAlpha();

// Draws the debug text of printfDx onto the current render target.
void DrawDebugText();

// Called at each input refresh with the frame number about to begin, so that
// screenshots of the previous frame are written and the frame limit applies.
void OnFrameBoundary(int nextFrame);
// Writes screenshots due for the frame just ended (at exit).
void WriteDueShots(int endedFrame);

// The window icon: a generated 32x32 emblem.
SDL_Surface* CreateIconSurface();

// Sound lengths from the files themselves, for the silent simulation (ms; -1 unknown).
int MediaLengthMs(const std::vector<unsigned char>& bytes);
int WavLengthMs(const std::vector<unsigned char>& bytes);
int Mp3LengthMs(const std::vector<unsigned char>& bytes);
int MidiLengthMs(const std::vector<unsigned char>& bytes);
int OggLengthMs(const std::vector<unsigned char>& bytes);
bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& out);

}  // namespace platform::detail
