// The autoplay: the game plays itself from the title to the result screen,
// pressing keys through the same input path as a person (a KeySource), and
// reports each mission and the run on standard output.
#pragma once

#include <string>

#include "autoplay/autoplay_pilot.h"
#include "autoplay/run_report.h"
#include "core/difficulty.h"
#include "core/frame.h"
#include "menu/menu.h"
#include "script/play_observer.h"

struct AutoplayOptions {
    bool enabled = false;
    int choice = 1;  // the row Select picks, 1-4
    Difficulty difficulty = Difficulty::Normal;
    int hero = 0;             // chara_code: First or SwordMan
    bool endAtResult = true;  // end the program once the result screen is left
};

// Reads the autoplay option at argv[i] (and its value, advancing i).
// Returns false when argv[i] is no autoplay option; error is set when the
// option is one but its value is not understood.
bool ReadAutoplayOption(int argc, char** argv, int& i, AutoplayOptions& options, std::string& error);
// The "hp" and "friend" fields of a mission line: the hit points left, never
// below 0, over the maximum.
std::string HpLeftText(double hp, double maxHp);
// The lines of the usage text for the autoplay options.
extern const char* const kAutoplayUsage;

class Autoplay final : public KeySource, public PlayObserver, public SceneObserver {
public:
    explicit Autoplay(const AutoplayOptions& options) : options_(options) {}

    void HeldKeys(unsigned char keys[256]) override;
    void OnMapLoaded(const char* name) override;
    void OnStageBegin() override;
    void OnStageEnd(StageResult result) override;
    void OnStoryWait(StoryWait wait) override;
    void BeforeScreen(Menu& screen) override;
    void AfterScreen(Menu& screen) override;

private:
    enum class Mode { Idle, Title, LevelSelect, PlayerSelect, MikataSelect, Story, Choice, Stage, GameOver, Result };
    void Enter(Mode mode);
    // Holds the key in this frame unless it was held in the last one, so
    // that every press is seen as a fresh one. True when it was held.
    bool Tap(unsigned char keys[256], int code);

    AutoplayOptions options_;
    Mode mode_ = Mode::Idle;
    const Menu* screen_ = nullptr;
    int waitedMs_ = 0;         // in the current mode
    int downsPressed_ = 0;     // in the current choice menu
    bool tappedBefore_ = false;
    RunReport report_;
    PlayView view_;
    Pilot pilot_;
};
