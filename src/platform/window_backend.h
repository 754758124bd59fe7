// The window backend: what a player runs. A resizable or full-screen window
// with the picture letterboxed, the keyboard and the first game pad, the
// system clock, and a message box for the start-up question. Alt+Enter and
// F11 switch full screen at any moment; F12 saves a screenshot.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/present_pacer.h"

struct SDL_Window;
union SDL_Event;

namespace platform {

class WindowBackend : public Backend {
public:
    WindowBackend();
    ~WindowBackend() override;

    bool Start() override;
    void Stop() override;
    SDL_Renderer* OpenOutput() override;
    void CloseOutput() override;
    bool WantsAudioDevice() const override { return true; }
    void SetWindowed(bool windowed) override;
    void SetCaption(const char* text) override;
    int Now() const override;
    void Sleep(int ms) override;
    DateData Date() const override;
    bool PumpMessages() override;
    void ReadKeys(char keys[256]) override;
    int PadBits() override;
    int WaitKey() override;
    SDL_Texture* FrameTarget() override { return frontBuffer_; }
    void Present() override;
    bool AskYesNo(const char* text, const char* caption) override;
    void ShowError(const char* text, const char* caption) override;

private:
    struct Pad;  // the first pad, as a game controller or else as a plain joystick

    void HandleEvent(const SDL_Event& event);
    // Desktop full screen on and off (Alt+Enter, F11); the setting in config.ini stays.
    void ToggleFullScreen();
    // Writes the last presented picture as vantrel-DATE.png in the working
    // directory (the player's folder when installed) and notes it on screen.
    void SaveScreenshot();
    void DrawNote();

    bool windowed_ = false;  // the default before ChangeWindowMode is full screen
    std::string caption_ = "Vantrel";
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frontBuffer_ = nullptr;  // the presented picture before scaling
    std::uint64_t startTicks_ = 0;        // clock origin, SDL ticks
    bool closed_ = false;
    std::unique_ptr<Pad> pad_;
    std::string note_;  // shown over the picture until noteUntil_ (ms on Now())
    int noteUntil_ = 0;
    // With VANTREL_FRAME_LOG set to a file, the renderer's name and the interval
    // between presented pictures (ms) are written there at the end (scripts/xvfb-frames.sh).
    std::string frameLogFile_;
    std::vector<std::uint64_t> presentTicks_;  // SDL performance counter at each present
    PresentPacer pacer_;  // pictures leave on an even 60 Hz grid: no vertical sync is asked for
};

}  // namespace platform
