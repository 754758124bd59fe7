// The options: screen mode for the next start, music and sound-effect
// volumes (applied at once), the story skip once unlocked, the defaults and
// the key configuration. Leaving writes config.ini.
#include <algorithm>

#include "chara/sound_effects.h"
#include "core/config.h"
#include "core/frame.h"
#include "core/language.h"
#include "menu/menu_base.h"
#include "menu/ranking.h"
#include "menu/screens.h"

namespace {

Option* theOption = nullptr;

enum Row { kScreenRow, kMusicRow, kSoundRow, kSkipRow, kDefaultsRow, kKeyConfigRow, kBackRow };
constexpr int kLastRow = kBackRow;

constexpr int kMusicStepMs = 45;  // a held key moves the music slider one step this often
constexpr int kSoundStepMs = 15;
constexpr int kMusicFloor = 170;  // slider position p stands for the volume p + 170; 0 is silence
constexpr int kMusicSteps = 85;
// How long the save-failure message stays up unless a key dismisses it (ms).
constexpr int kFailureMessageMs = 3000;

struct OptionValues {
    int mode = -1;      // -1 ask, 0 full screen, 1 window
    int music = 85;     // slider position 0-85
    int sound = 255;    // 0-255
    int skip = 0;
    int row = kScreenRow;
    int repeatTimer = 0;  // ms since the last volume step
};

bool SkipUnlocked() { return rankingData && rankingData->skipUnlocked; }

void ApplyMusic(int position) {
    volumeMusic = position == 0 ? 0 : position + kMusicFloor;
    SetVolumeMusic(volumeMusic);
}

void ApplySound(int volume, int testSound) {
    ChangeVolumeSoundMem(volume, testSound);
    SetSoundVolume(volume);
}

int RowY(int row) {
    if (row == kScreenRow) return 65 + 22 * row;
    if (row <= kSkipRow) return 75 + 22 * row;
    return 85 + 22 * row;
}

void DrawOption(const OptionValues& v, int smallFont, bool saveFailed) {
    const unsigned green = menu_color::Green();
    DrawMenuBackground();
    DrawMenuHeader(Tr("オプション"));
    DrawBox(40, 60, 600, 234, menu_color::Black(), 1);
    DrawFormatStringToHandle(45, RowY(v.row), green, menuFont, ">>");

    DrawRightAligned(245, 65, green, menuFont, Tr("スクリーン設定："));
    const char* modeText = v.mode == -1  ? Tr("起動時に毎回聞く")
                           : v.mode == 0 ? Tr("フルスクリーン")
                           : v.mode == 1 ? Tr("ウィンドウ")
                                         : "";
    DrawFormatStringToHandle(265, 65, green, menuFont, "%s", modeText);
    DrawFormatStringToHandle(78, 85, green, smallFont, "%s", Tr("（※再起動後に有効）"));

    DrawRightAligned(245, 97, green, menuFont, Tr("音楽音量："));
    DrawBox(265, 99, 522, 115, green, 0);
    DrawBox(266, 99, static_cast<int>(v.music / 85.0 * 255 + 266), 115, green, 1);

    DrawRightAligned(245, 119, green, menuFont, Tr("効果音音量："));
    DrawBox(265, 121, 522, 137, green, 0);
    DrawBox(266, 121, v.sound + 266, 137, green, 1);

    if (SkipUnlocked()) {
        DrawFormatStringToHandle(78, 141, green, menuFont, "%s", Tr("セリフシーンのスキップ："));
        const char* skipText = v.skip == 0 ? Tr("しない") : v.skip == 1 ? Tr("する") : "";
        DrawFormatStringToHandle(365, 141, green, menuFont, "%s", skipText);
        DrawFormatStringToHandle(78, 161, green, smallFont, "%s", Tr("（※チュートリアルやエンディングなど）"));
    }
    DrawFormatStringToHandle(78, 173, green, menuFont, "%s", Tr("デフォルト設定に戻す"));
    DrawFormatStringToHandle(78, 195, green, menuFont, "%s", Tr("キーコンフィグ"));
    DrawFormatStringToHandle(78, 217, green, menuFont, "%s", Tr("戻る"));

    if (saveFailed) {
        DrawBox(40, 250, 600, 300, menu_color::Black(), 1);
        DrawFormatStringToHandle(60, 265, menu_color::Orange(), menuFont, "%s", Tr("設定を保存できませんでした。"));
    }
}

// Moves the cursor a row up or down, skipping the story-skip row while it is
// locked; the looping test sound plays exactly while the sound row is selected.
void MoveRow(OptionValues& v, int step, int testSound) {
    if (v.row == kSoundRow) StopSoundMem(testSound);
    v.row += step;
    if (v.row < 0) v.row = kLastRow;
    if (v.row > kLastRow) v.row = 0;
    if (v.row == kSkipRow && !SkipUnlocked()) v.row = step < 0 ? kSoundRow : kDefaultsRow;
    if (v.row == kSoundRow) PlaySoundMem(testSound, kPlayLoop, 1);
}

void RestoreDefaults(OptionValues& v, int testSound) {
    v.mode = -1;
    v.music = kMusicSteps;
    volumeMusic = 255;
    SetVolumeMusic(255);
    v.sound = 255;
    ApplySound(255, testSound);
    v.skip = 0;
    PlayDecideSound();
}

// Waits, without drawing, until no key or mapped pad button is down, so that
// the press that opened the key configuration does not act in it.
void WaitForRelease() {
    while (AnyKeyHeld()) {
        BeginMenuFrame();
        EndFrame(*GetNormalSyori());
    }
}

// Returns true when the screen is to be left after this frame.
bool ActOnRow(OptionValues& v, int testSound) {
    const bool forward = Pressed(key::Right) || Pressed(key::Z) || Pressed(key::A);
    const bool decide = Pressed(key::Z) || Pressed(key::A);
    switch (v.row) {
        case kScreenRow:
            if (forward)
                v.mode = v.mode < 1 ? v.mode + 1 : -1;
            else if (Pressed(key::Left))
                v.mode = v.mode > -1 ? v.mode - 1 : 1;
            break;
        case kMusicRow:
            if (v.repeatTimer < kMusicStepMs) break;
            v.repeatTimer = 0;
            if (Held(key::Right) && v.music < kMusicSteps)
                ApplyMusic(++v.music);
            else if (Held(key::Left) && v.music > 0)
                ApplyMusic(--v.music);
            break;
        case kSoundRow:
            if (v.repeatTimer < kSoundStepMs) break;
            v.repeatTimer = 0;
            if (Held(key::Right) && v.sound < 255)
                ApplySound(++v.sound, testSound);
            else if (Held(key::Left) && v.sound > 0)
                ApplySound(--v.sound, testSound);
            break;
        case kSkipRow:
            if (forward)
                v.skip = v.skip < 1 ? v.skip + 1 : 0;
            else if (Pressed(key::Left))
                v.skip = v.skip > 0 ? v.skip - 1 : 1;
            break;
        case kDefaultsRow:
            if (decide) RestoreDefaults(v, testSound);
            break;
        case kKeyConfigRow:
            if (decide) {
                PlayDecideSound();
                WaitForRelease();
                KeyConfigScreen();
            }
            break;
        case kBackRow:
            if (decide) {
                PlayDecideSound();
                return true;
            }
            break;
    }
    return false;
}

}  // namespace

Option::Option() : Menu(true) { testSound = LoadSoundMem("data\\warp02.wav", 3, -1); }

Option::~Option() {
    if (testSound != -1) DeleteSoundMem(testSound);
    if (theOption == this) theOption = nullptr;
}

Menu* GetOption() {
    if (!theOption) theOption = new Option();
    return theOption;
}

Menu* Option::Run() {
    const ScreenFont small(10);
    OptionValues v;
    v.mode = windowMode;
    // config.ini may hold any int: the sliders start clamped to their range,
    // and the volumes in effect stay as read until a slider moves.
    v.music = std::clamp(volumeMusic, kMusicFloor, kMusicFloor + kMusicSteps) - kMusicFloor;
    v.sound = std::clamp(volumeSound, 0, 255);
    v.skip = autoStorySkip;
    SetMenuBlendMode();

    for (bool leave = false; !leave;) {
        BeginMenuFrame();
        v.repeatTimer += frameTime;
        if (Pressed(key::X)) {
            PlayCancelSound();
            leave = true;
        } else if (Pressed(key::Up)) {
            MoveRow(v, -1, testSound);
        } else if (Pressed(key::Down)) {
            MoveRow(v, +1, testSound);
        } else {
            leave = ActOnRow(v, testSound);
        }
        EndMenuFrame([&] { DrawOption(v, small.handle(), false); });
    }

    if (CheckSoundMem(testSound) == 1) StopSoundMem(testSound);
    windowMode = v.mode;
    autoStorySkip = v.skip;
    if (!WriteConfig()) {
        // The settings stay in effect for this run; the player is told they were not kept.
        for (int shown = 0; shown < kFailureMessageMs; shown += frameTime) {
            BeginMenuFrame();
            const bool dismissed = Pressed(key::Z) || Pressed(key::A) || Pressed(key::X);
            EndMenuFrame([&] { DrawOption(v, small.handle(), true); });
            if (dismissed) break;
        }
    }
    return GetTitle();
}
