// The frame services every loop of the game calls: the frame boundary with
// pacing and input, key queries, the frame-rate and play-time displays.
#pragma once

#include "core/kept_font.h"

using KeyStates = unsigned char[256];  // 0 up, 1 held, 2 went down this frame

// The pause menu's answer to the stage loop; its third choice ends the
// program instead of answering.
enum class PauseResult { Resume = -100, BackToMenu = 2 };
// The game-over menu's answer to the script run, which gives up on anything
// but Continue.
enum class GameOverResult {
    Continue = 0,  // retry the mission
    BackToMenu = 1,
    Cancelled = -100,  // Esc
};

// Syori ("processing"): the frame services every loop of the game calls.
class Syori {
public:
    bool pauseRequested = false;  // Esc went down in the frame just processed

    virtual int ShouldDraw() { return 1; }
    virtual void OnInput() {}
    virtual void PaceFrame() = 0;
    virtual int KeyState(int code, int edge) = 0;
    virtual void GetKeyStates(KeyStates out) = 0;
    virtual void OnRelease() {}
    virtual int SeedRandom() = 0;
    virtual PauseResult PauseMenu() { return PauseResult::Resume; }
    virtual GameOverResult GameOverMenu() = 0;
    virtual int StorySkip() = 0;
    virtual void OnScriptSwitched(const char* /*fileName*/) {}

    int WaitFrame();

protected:
    ~Syori() = default;
};

// The one Syori of the game: pacing to 60 frames a second, keys, the in-game menus.
class NormalSyori : public Syori {
public:
    NormalSyori();
    void PaceFrame() override;
    int KeyState(int code, int edge) override;
    void GetKeyStates(KeyStates out) override;
    int SeedRandom() override;
    PauseResult PauseMenu() override;
    GameOverResult GameOverMenu() override;
    int StorySkip() override;
    void OnRelease() override;

    int lastFrameTime = -1;  // clock at the previous frame, ms
    int frameInCycle = 0;    // 0-59 in the 60-frame pacing cycle
    int cycleStart = 0;      // clock at frame 0 of the cycle, ms
    int continueCount = 0;   // continues chosen in the current run
    KeptFont font15{15};     // the in-game menus' texts
    KeptFont font12{12};     // the frame-rate and play-time displays
};

// The pause and game-over menus draw the stage under their box, which this
// layer cannot see: the stage's layer provides them and start-up installs them.
struct InGameMenus {
    PauseResult (*pause)(NormalSyori& syori) = nullptr;        // none: PauseMenu resumes at once
    GameOverResult (*gameOver)(NormalSyori& syori) = nullptr;  // none: GameOverMenu gives up
};
// NormalSyori's PauseMenu and GameOverMenu run these from now on.
void SetInGameMenus(const InGameMenus& menus);

// Keys held by something other than a person at the keyboard (the autoplay).
// PollInput asks it once per input refresh, after the keyboard and the pad,
// and like the pad it can only add keys: whatever it holds reaches every
// screen and the characters through the same key tables as a person's keys.
class KeySource {
public:
    // Sets to 1 the entries of keys (indexed by key code) it holds down now.
    virtual void HeldKeys(unsigned char keys[256]) = 0;

protected:
    ~KeySource() = default;
};
// The source stays until replaced; null leaves the keyboard and the pad alone.
void SetKeySource(KeySource* source);

// A timed or sound wait asks whether it ends now, which the clock and the
// sound device decide: a run played back ends it in the frame its recording
// did. Returns the answer to go by.
bool WaitEnds(bool endsNow);

// The one NormalSyori, made on the first request.
NormalSyori* GetNormalSyori();
// The frame services the script run and the stage loop use.
extern Syori* currentSyori;

extern int frameTime;  // ms the last frame took (16 at start)
// A frame this long (ms) or longer is a stall: it changes neither frameTime nor the measured rate.
constexpr int kFrameStallMs = 100;
extern unsigned char currentKeys[256];
extern unsigned char previousKeys[256];
extern bool frameProcessed;
extern bool frameDrawn;
extern double measuredFps;
extern int playTime;          // ms of mission play in the current run
extern bool playClockRunning;  // while the play time counts

// What goes over every drawn frame, after its own picture.
enum class FrameOverlays { FrameRate, FrameRateAndPlayTime };

// Ends a frame that draws nothing new: marks it processed and records whether
// the frame services would draw it (frameDrawn, which the rate measurement
// counts). Returns that answer.
bool EndFrame(Syori& syori);
// The overlays over the picture just drawn, then the flip: the last step of a drawn frame.
void PresentFrame(FrameOverlays overlays);

// Ends the processing of a frame, the last step of every frame loop. When the
// frame services draw the frame, draw() paints the whole picture, the overlays
// go over it and it is presented. Returns whether the frame was drawn.
template <class Draw>
bool EndFrame(Syori& syori, Draw&& draw, FrameOverlays overlays = FrameOverlays::FrameRate) {
    if (!EndFrame(syori)) return false;
    draw();
    PresentFrame(overlays);
    return true;
}

void SleepUntilFrameSlot(NormalSyori& syori);
void MeasureFps();
// Forgets the measured rate and the frames it was measured from.
void ResetFpsMeasurement();
void DrawFps();
void DrawPlayTime();
struct PlayTimeParts {
    int hours, minutes, seconds, millis;
};
PlayTimeParts SplitPlayTime(int ms);
// Writes the play time as DrawPlayTime shows it; size is the buffer's size.
void FormatPlayTime(int ms, char* buffer, int size);
// Refreshes the key tables; F4 ends the program; sets the object's pauseRequested and calls its OnInput.
void UpdateInput(Syori& syori);
void PollInput();
int AnyKeyHeld();
// Puts the frame globals (frameTime, key tables, flags, frame-rate ring, play
// time, currentSyori) back to their values at program start; the one
// NormalSyori is deleted, to be made afresh on the next request.
void ResetFrameServices();
