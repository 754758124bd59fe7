// Choosing and driving the platform backend. The window backend is what a
// player runs; the headless backend runs the same game with a virtual clock,
// scripted keys, simulated audio and no display, for the runner and the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform {

enum class Backend { Window, Headless };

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

struct HeadlessOptions {
    int frameLimit = -1;  // stop after this many frames with status 125 ("frame limit"); -1 = none
    std::vector<KeyScriptLine> keyScript;
    std::vector<ScreenShot> shots;
    DateData date{2026, 1, 1, 0, 0, 0};
    bool answerYes = false;  // the start-up question's answer
};

// Must be called once before any other platform operation.
void SelectBackend(Backend backend, const HeadlessOptions& options = {});
Backend CurrentBackend();

// Parses a key script; on a malformed line returns false and sets error to a
// message naming the line.
bool ParseKeyScript(const std::string& text, std::vector<KeyScriptLine>& out, std::string& error);

// ---- Headless inspection and control, for tests ----
// Frames counted by input refreshes (GetHitKeyStateAll calls); the first is 1.
int HeadlessFrame();
// Colour of a pixel of the last presented picture, as 0xRRGGBB.
std::uint32_t HeadlessPresentedPixel(int x, int y);
// Colour of a pixel of the picture being drawn (before ScreenFlip), as 0xRRGGBB.
std::uint32_t HeadlessDrawPixel(int x, int y);
// Writes the last presented picture as PNG; false on failure.
bool HeadlessSavePresented(const std::string& file);
// Moves the virtual clock forward.
void HeadlessAdvanceClock(int ms);
// Holds exactly these keys (by key code) from now on, replacing the key script.
void HeadlessHoldKeys(const std::vector<int>& codes);
// Sets the pad state returned by GetJoypadInputState from now on.
void HeadlessSetPad(int bits);
// Releases every handle and resets the clock, keys and options, so that each
// test starts from a fresh headless platform.
void HeadlessReset(const HeadlessOptions& options = {});

}  // namespace platform
