// The autoplay's way through the menus and the story, its report lines, and
// its options.
#include "autoplay/autoplay.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include "menu/choices.h"
#include "platform/platform.h"

namespace {

// How long a screen stays before the autoplay answers it, ms of game time:
// long enough for a person watching the demo to follow.
constexpr int kMenuPauseMs = 500;
// Like the other pauses it is compared with waitedMs_, which Enter sets to zero, so it delays the
// first key in a mode and not the ones after it.
constexpr int kReadingMs = 2000;
constexpr int kChoicePauseMs = 1000;
constexpr int kGameOverPauseMs = 1500;
constexpr int kResultPauseMs = 3000;

}  // namespace

// main prints this under "usage: vantrel"; the seven spaces match the width of "usage: ".
const char* const kAutoplayUsage =
    "       [--autoplay [--choose 1-4] [--difficulty normal|hard] [--hero first|swordman]]\n";

bool ReadAutoplayOption(int argc, char** argv, int& i, AutoplayOptions& options, std::string& error) {
    const std::string option = argv[i];
    if (option == "--autoplay") {
        options.enabled = true;
        return true;
    }
    if (option != "--choose" && option != "--difficulty" && option != "--hero") return false;
    if (i + 1 >= argc) {
        error = option + " needs a value";
        // Still true, since the option was recognised: on false main would go on to the next
        // reader and replace this message with "unknown option".
        return true;
    }
    // The next argument is taken whatever it looks like: "--choose --hero" reports --hero as a bad
    // choice.
    const std::string value = argv[++i];
    if (option == "--choose") {
        // The length check turns away an empty value and "12"; "3" becomes '3' - '0' = 3.
        if (value.size() == 1 && value[0] >= '1' && value[0] <= '4')
            options.choice = value[0] - '0';
        else
            error = "bad --choose (expected 1-4): " + value;
    } else if (option == "--difficulty") {
        if (value == "normal" || value == "hard")
            options.difficulty = value == "hard" ? Difficulty::Hard : Difficulty::Normal;
        else
            error = "bad --difficulty (expected normal or hard): " + value;
    } else {
        if (value == "first" || value == "swordman")
            options.hero = value == "swordman" ? chara_code::kSwordMan : chara_code::kFirst;
        else
            error = "bad --hero (expected first or swordman): " + value;
    }
    return true;
}

// tappedBefore_ is left alone, so a key pressed in the last frame of the old mode still gets its
// released frame in the new one.
void Autoplay::Enter(Mode mode) {
    mode_ = mode;
    waitedMs_ = 0;
    downsPressed_ = 0;
}

// Called in every frame, it presses and releases by turns. A false return means nothing was
// pressed, so callers count a press or change mode only on true.
bool Autoplay::Tap(unsigned char keys[256], int code) {
    if (tappedBefore_) {
        tappedBefore_ = false;
        return false;
    }
    keys[code] = 1;
    tappedBefore_ = true;
    return true;
}

// The menu modes read screen_, which is set only between BeforeScreen and AfterScreen; no frame
// may ask for keys between one screen's AfterScreen and the next BeforeScreen.
void Autoplay::HeldKeys(unsigned char keys[256]) {
    waitedMs_ += frameTime;
    switch (mode_) {
        case Mode::Idle: break;
        case Mode::Title:
            if (waitedMs_ < kMenuPauseMs) break;
            Tap(keys, screen_->Cursor() != 0 ? key::Up : key::Z);
            break;
        case Mode::LevelSelect:
            if (waitedMs_ < kMenuPauseMs) break;
            Tap(keys, screen_->Cursor() != DifficultyRow(options_.difficulty) ? key::Down
                                                                                                          : key::Z);
            break;
        case Mode::PlayerSelect:
            if (waitedMs_ < kMenuPauseMs) break;
            Tap(keys, screen_->Cursor() != options_.hero ? key::Down : key::Z);
            break;
        case Mode::MikataSelect:  // the friend offered first is the other hero
        case Mode::Result:
            // The mode stays after the press, so Z is tapped every second frame until the screen
            // is left.
            if (waitedMs_ >= (mode_ == Mode::Result ? kResultPauseMs : kMenuPauseMs)) Tap(keys, key::Z);
            break;
        case Mode::Story:
            // One Z answers one wait; Idle then keeps further presses back until the next
            // OnStoryWait.
            if (waitedMs_ >= kReadingMs && Tap(keys, key::Z)) Enter(Mode::Idle);
            break;
        case Mode::Choice:
            if (waitedMs_ < kChoicePauseMs) break;
            // No cursor is at hand here, so the presses are counted from the first row. With
            // choice 3 the frames go Down, released, Down, released, Z.
            if (downsPressed_ < options_.choice - 1) {
                if (Tap(keys, key::Down)) ++downsPressed_;
            } else if (Tap(keys, key::Z)) {
                Enter(Mode::Idle);
            }
            break;
        case Mode::Stage: pilot_.Keys(view_, keys); break;
        case Mode::GameOver:  // the cursor starts on "ゲームを続ける"
            if (waitedMs_ >= kGameOverPauseMs && Tap(keys, key::Z)) Enter(Mode::Idle);
            break;
    }
}

void Autoplay::OnMapLoaded(const char* name) { report_.OnMapLoaded(name); }

void Autoplay::OnStageBegin() {
    report_.OnStageBegin();
    // Drops the route and the held keys of the stage before.
    pilot_.Reset();
    Enter(Mode::Stage);
}

void Autoplay::OnStageEnd(StageResult result) {
    report_.OnStageEnd(result);
    Enter(result == StageResult::Failed ? Mode::GameOver : Mode::Idle);
}

void Autoplay::OnStoryWait(StoryWait wait) { Enter(wait == StoryWait::Choice ? Mode::Choice : Mode::Story); }

void Autoplay::BeforeScreen(Menu& screen) {
    screen_ = &screen;
    if (report_.Finished()) return;
    switch (screen.Kind()) {
        case ScreenKind::Title: Enter(Mode::Title); break;
        case ScreenKind::LevelSelect: Enter(Mode::LevelSelect); break;
        case ScreenKind::PlayerSelect: Enter(Mode::PlayerSelect); break;
        case ScreenKind::MikataSelect: Enter(Mode::MikataSelect); break;
        case ScreenKind::Result: Enter(Mode::Result); break;
        case ScreenKind::Other: Enter(Mode::Idle); break;  // the game run: the script's observer takes over
    }
}

void Autoplay::AfterScreen(Menu& screen) {
    screen_ = nullptr;
    // Returning here once the run is finished lets the code below see the change to finished just
    // once.
    if (report_.Finished()) return;
    report_.AfterScreen(screen);
    if (!report_.Finished()) return;
    Enter(Mode::Idle);  // a person watching the demo may take over from the title
    if (options_.endAtResult) {
        DxLib_End();
        EndProcess(0);
    }
}

// A character's hp keeps falling below 0 while it dies (a hit on the dying
// still counts); what is left of it is none.
std::string HpLeftText(double hp, double maxHp) {
    // The casts cut off fractions: 45.9 of 100 gives "45/100", and -3.2 gives "0/100".
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", std::max(0, static_cast<int>(hp)), static_cast<int>(maxHp));
    return text;
}
