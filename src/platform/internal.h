// State shared by the platform's source files. Only src/platform includes this.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace platform::detail {

// Visible to the platform's global functions through `using namespace detail`.
using ::platform::Backend;

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// What every backend shares: the backend in use and the drawing target.
struct Machine {
    std::unique_ptr<Backend> backend;
    bool initialised = false;
    // What every picture is drawn with: the backend's renderer (owned by the
    // backend, OpenOutput), or with a software output our own software
    // renderer drawing into `canvas`.
    SDL_Renderer* renderer = nullptr;
    SDL_Renderer* output = nullptr;  // the backend's renderer, which presents
    // 640x480: the target every drawing goes to, or with a canvas the output's
    // streaming texture whose pixels the canvas is.
    SDL_Texture* backBuffer = nullptr;
    // The back buffer's pixels, drawn into directly besides through SDL; null
    // where the output is not a software renderer.
    SDL_Surface* canvas = nullptr;
};

Machine& TheMachine();
// The backend chosen at start-up; ends the process when none was.
Backend& ActiveBackend();
// Milliseconds on the backend's clock.
int Now();

// The default Japanese face of text drawing and of the window's notes.
constexpr const char* kDefaultFontFile = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

// Turns backslashes into slashes.
std::string NativePath(const char* path);

// Every handle made so far is dead: after a shutdown or a headless reset.
void BumpHandleGeneration();

// Per-area set-up and release, called by DxLib_Init / DxLib_End and the headless reset.
bool InitGraphics();
void QuitGraphics();
void ReleasePictures();
// Turned copies of pictures held for drawing again (for tests).
int TurnedCopyCount();
bool InitText();
void QuitText();
void InitAudio();
void QuitAudio();
void ReleaseFiles();

// The alpha every draw is multiplied by under the current blend mode.
Uint8 CurrentBlendAlpha();
// Carries out a ClearDrawScreen still waiting for the frame's first drawing.
void ClearIfPending();
// The canvas with every drawing so far in its pixels, ready to be drawn into
// directly; null without a canvas.
SDL_Surface* CanvasNow();

// Draws the debug text of printfDx onto the current render target.
void DrawDebugText();

// The window icon: a generated 32x32 emblem.
SDL_Surface* CreateIconSurface();

// Sound lengths from the files themselves, for the silent simulation (ms; -1 unknown).
int MediaLengthMs(const std::vector<unsigned char>& bytes);
int WavLengthMs(const std::vector<unsigned char>& bytes);
int Mp3LengthMs(const std::vector<unsigned char>& bytes);
int MidiLengthMs(const std::vector<unsigned char>& bytes);
int OggLengthMs(const std::vector<unsigned char>& bytes);
bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& out);
int OpenFileCount();

}  // namespace platform::detail
