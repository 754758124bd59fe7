// The headless backend: the same game with a virtual clock, scripted keys,
// simulated audio and no display, for the runner and the tests. It is built
// into its own library, so the game a player runs carries none of it, and it
// alone has the hooks tests use to inspect and steer the platform.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"

struct SDL_Surface;

namespace platform {

struct ScreenShot {
    int frame;         // the picture presented before input refresh frame + 1
    std::string file;  // PNG path
};

// One line of a key script: from frame `frame` on exactly `keys` are held.
struct KeyScriptLine {
    int frame = 0;
    std::vector<std::string> keys;  // names as in the runner's key scripts
    bool close = false;             // the window is closed at this frame
};

// The CPU time of one presented picture, split where its drawing began (ns of
// the calling thread's CPU clock).
struct FrameCost {
    std::int64_t updateNs;  // from the previous picture to the ClearDrawScreen of this one
    std::int64_t drawNs;    // from that ClearDrawScreen to the end of ScreenFlip
};

struct HeadlessOptions {
    int frameLimit = -1;  // stop after this many frames with status 125 ("frame limit"); -1 = none
    std::vector<KeyScriptLine> keyScript;
    std::vector<ScreenShot> shots;
    DateData date{2026, 1, 1, 0, 0, 0};
    bool answerYes = false;  // the start-up question's answer
    // Keeps the boxes and texts drawn for each picture (PresentedDrawing).
    bool recordDrawing = false;
    // Called at every ScreenFlip with the cost of the picture just presented
    // (the bench); without it the CPU clock is never read.
    std::function<void(const FrameCost&)> onFrameCost;
};

// A filled box or a line of text drawn, in screen pixels.
struct DrawnItem {
    bool text;
    int x, y, width, height;
    std::string line;  // the text; empty for a box
};

// Parses a key script; on a malformed line returns false and sets error to a
// message naming the line.
bool ParseKeyScript(const std::string& text, std::vector<KeyScriptLine>& out, std::string& error);

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(const HeadlessOptions& options = {});

    // ---- Inspection and control, for tests ----
    // Frames counted by input refreshes (GetHitKeyStateAll calls); the first is 1.
    int Frame() const { return frame_; }
    // Colour of a pixel of the last presented picture, as 0xRRGGBB.
    std::uint32_t PresentedPixel(int x, int y) const;
    // Colour of a pixel of the picture being drawn (before ScreenFlip), as 0xRRGGBB.
    std::uint32_t DrawPixel(int x, int y) const;
    // Writes the last presented picture as PNG; false on failure.
    bool SavePresented(const std::string& file) const;
    // Files opened with FileRead_open and not yet closed.
    int OpenFiles() const;
    // Turned copies of pictures held for drawing again.
    int TurnedCopies() const;
    // What was drawn for the last presented picture, in order, with
    // recordDrawing on: its filled boxes and lines of text.
    const std::vector<DrawnItem>& PresentedDrawing() const { return presentedDrawing_; }
    // Moves the virtual clock forward.
    void AdvanceClock(int ms);
    // Holds exactly these keys (by key code) from now on, replacing the key script.
    void HoldKeys(const std::vector<int>& codes) { heldKeys_ = codes; }
    // The texts of ShowErrorMessage so far, oldest first.
    const std::vector<std::string>& ShownErrors() const { return shownErrors_; }
    // Sets the pad state returned by GetJoypadInputState from now on.
    void SetPad(int bits) { padBits_ = bits; }
    // Releases every handle and resets the clock, keys and options, so that
    // each test starts from a fresh platform; starts the platform when it is
    // not running. Only for the backend in use (see StartHeadless).
    void Reset(const HeadlessOptions& options = {});

    bool Start() override;
    void Stop() override;
    SDL_Renderer* OpenOutput() override;
    void CloseOutput() override;
    bool WantsAudioDevice() const override { return false; }
    void SetWindowed(bool) override {}
    void SetCaption(const char*) override {}
    int Now() const override { return now_; }
    void Sleep(int ms) override { AdvanceClock(ms); }
    DateData Date() const override { return options_.date; }
    bool PumpMessages() override;
    void ReadKeys(char keys[256]) override;
    int PadBits() override;
    int WaitKey() override;
    SDL_Texture* FrameTarget() override { return nullptr; }
    void Present() override;
    void DrawingBegins() override;
    void Drawn(bool text, int x, int y, int width, int height, std::string_view line) override;
    bool AskYesNo(const char*, const char*) override { return options_.answerYes; }
    void ShowError(const char* text, const char*) override { shownErrors_.emplace_back(text); }

private:
    // The key script line in force at a frame (close lines do not change the keys).
    const KeyScriptLine* ScriptLineAt(int frame) const;
    // Called at each input refresh with the frame about to begin: writes the
    // screenshots of the frame just ended, then applies the frame limit.
    void OnFrameBoundary(int nextFrame);
    void WriteDueShots(int endedFrame) const;
    void ResetInput();

    HeadlessOptions options_;
    SDL_Surface* surface_ = nullptr;  // what ScreenFlip presents into
    SDL_Renderer* renderer_ = nullptr;
    int now_ = 0;    // virtual clock, ms
    int frame_ = 0;  // input refreshes so far
    bool closed_ = false;
    // Test overrides of the key script.
    std::optional<std::vector<int>> heldKeys_;
    std::optional<int> padBits_;
    std::vector<std::string> shownErrors_;
    std::vector<DrawnItem> drawing_, presentedDrawing_;  // with recordDrawing
    int waitKeyCursor_ = 0;  // WaitKey has consumed the script up to this frame
    // Frame costs for onFrameCost: thread CPU clock (ns) at the last picture's
    // end and at the ClearDrawScreen since then (-1: none yet).
    std::int64_t pictureEndNs_ = 0;
    std::int64_t drawingBeganNs_ = -1;
};

// A fresh headless platform: makes the headless backend the one in use (ending
// any other) and resets it with these options. Returns it.
HeadlessBackend& StartHeadless(const HeadlessOptions& options = {});
// The headless backend in use; ends the process when another one is.
HeadlessBackend& Headless();

#ifdef VANTREL_FUZZ
// Fuzz builds only: while set, DxLib_End keeps the platform up and EndProcess
// calls it instead of ending the process, so that a harness can end the input
// (it must not return normally) and reset the platform for the next one.
extern void (*endProcessHook)(int status);
#endif

}  // namespace platform
