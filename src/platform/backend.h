// The backend: what differs between running the game in a window and running
// it headless. Every platform operation is written once and asks the backend
// in use for these few things; the backend is chosen once at start-up (the
// window by the game's main, the headless one by the runner and the tests)
// and code elsewhere never asks which one it is.
#pragma once

#include <memory>
#include <string_view>

#include "platform/platform.h"

// The backends hand the platform SDL objects it only passes back to SDL;
// declared here so that no header outside src/platform brings in SDL.
struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class Backend {
public:
    virtual ~Backend() = default;

    // ---- Start-up and shutdown (DxLib_Init / DxLib_End) ----
    // Starts the SDL subsystems this backend needs and its clock, input and
    // close state; false when the machine cannot run it.
    virtual bool Start() = 0;
    // Called first by DxLib_End, while every handle still exists.
    virtual void Stop() = 0;
    // Makes what the pictures are presented to and the renderer that draws
    // into it, owned by the backend; null on failure.
    virtual SDL_Renderer* OpenOutput() = 0;
    // Releases what OpenOutput made, also after a partial failure.
    virtual void CloseOutput() = 0;
    // Whether sound goes to an audio device; without one sounds are timed on the clock.
    virtual bool WantsAudioDevice() const = 0;

    // ---- Window settings, given before DxLib_Init ----
    virtual void SetWindowed(bool windowed) = 0;
    virtual void SetCaption(const char* text) = 0;

    // ---- Clock ----
    virtual int Now() const = 0;  // ms since start-up
    virtual void Sleep(int ms) = 0;
    virtual DateData Date() const = 0;

    // ---- Input ----
    // Handles what arrived for the window; false once it was closed.
    virtual bool PumpMessages() = 0;
    // One input refresh (one frame): fills keys with 1 for each key held.
    virtual void ReadKeys(char keys[256]) = 0;
    virtual int PadBits() = 0;  // bits of namespace pad, first pad
    virtual int WaitKey() = 0;

    // ---- Presenting (ScreenFlip) ----
    // The render target the finished picture is copied into (null: the renderer's own output).
    virtual SDL_Texture* FrameTarget() = 0;
    // Shows the picture copied into FrameTarget.
    virtual void Present() = 0;
    // ClearDrawScreen was called: the drawing of the next picture begins (the
    // headless backend splits a frame's CPU time into update and drawing here).
    virtual void DrawingBegins() {}
    // A filled box, or one line of text in its rendered size, was drawn (the
    // headless backend keeps them for the tests' layout checks).
    virtual void Drawn(bool /*text*/, int /*x*/, int /*y*/, int /*width*/, int /*height*/,
                       std::string_view /*line*/) {}

    // The start-up question; true for Yes.
    virtual bool AskYesNo(const char* text, const char* caption) = 0;
    // Shows an error to the player; may be called before Start.
    virtual void ShowError(const char* text, const char* caption) = 0;
};

// Chooses the backend of every platform operation from now on; called once at
// start-up, before DxLib_Init. A platform already running is ended first.
void UseBackend(std::unique_ptr<Backend> backend);

}  // namespace platform
