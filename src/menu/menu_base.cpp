// The menu framework: construction with the shared resources, the registry of
// screens deleted when a game starts, and the frame and drawing steps every
// screen repeats.
#include "menu/menu_base.h"

#include <algorithm>
#include <vector>

#include "core/config.h"
#include "core/fatal.h"
#include "core/frame.h"
#include "core/kept_font.h"
#include "menu/menu.h"
#include "menu/ranking.h"
#include "menu/screens.h"

// Creates the shared menu resources on demand: the Menu constructor loads whatever is still unset,
// so the first screen made pays for it and later ones reuse the handles. Registered screens are
// owned by the registry, and ReleaseAllMenus deletes them without touching the media.
// ReleaseMenuMedia puts the handles back to -1, which makes the next constructed Menu load them
// again. In a screen's loop BeginMenuFrame comes before the key queries, since it brings in the
// input they read.
int titleBackImage = -1;
int menuFont = -1;
int menuHeaderFont = -1;
MenuSounds menuSounds;

namespace {

// Newest first.
std::vector<Menu*> menuRegistry;
bool menuSoundsLoaded = false;  // a missing file is not tried again

// The volume is set before each play, so a changed volumeSound takes effect with the next sound.
void PlayMenuSound(int handle) {
    ChangeVolumeSoundMem(volumeSound, handle);
    PlaySoundMem(handle, kPlayBack, 1);
}

}  // namespace

Menu::Menu(bool registerScreen) {
    if (titleBackImage == -1) {
        titleBackImage = LoadGraph("data\\title\\titleBack.png");
        if (titleBackImage == -1) ReportFatalError(3, fatal::kImage);
    }
    if (menuFont == -1) menuFont = MakeFontOrDie(20, false);
    if (menuHeaderFont == -1) {
        menuHeaderFont = MakeFontOrDie(40, true);
        // Tied to the making of the header font, so it runs once per font and not for each screen.
        PrepareResultScreen();
    }
    if (!menuSoundsLoaded) {
        menuSoundsLoaded = true;
        menuSounds.decide = LoadSoundMem("data\\title\\shoot24.wav", 3, -1);
        menuSounds.cancel = LoadSoundMem("data\\title\\puu77_a.wav", 3, -1);
    }
    GetNormalSyori();
    if (registerScreen) menuRegistry.insert(menuRegistry.begin(), this);
    // ReleaseAllMenus drops the ranking, so the first screen constructed after it loads the data
    // again.
    if (!rankingData) rankingData = LoadRanking();
}

// Erasing does nothing for a screen that was never registered.
Menu::~Menu() { std::erase(menuRegistry, this); }

void ReleaseAllMenus() {
    // Each destructor takes its screen off the registry.
    while (!menuRegistry.empty()) delete menuRegistry.front();
    rankingData.reset();
}

void ReleaseMenuMedia() {
    if (titleBackImage != -1) DeleteGraph(titleBackImage);
    titleBackImage = -1;
    if (menuFont != -1) DeleteFontToHandle(menuFont);
    menuFont = -1;
    if (menuHeaderFont != -1) DeleteFontToHandle(menuHeaderFont);
    menuHeaderFont = -1;
    if (menuSounds.decide != -1) DeleteSoundMem(menuSounds.decide);
    if (menuSounds.cancel != -1) DeleteSoundMem(menuSounds.cancel);
    // The member defaults set both handles to -1, so a second release does not delete them twice.
    menuSounds = {};
    menuSoundsLoaded = false;
}

void PlayDecideSound() { PlayMenuSound(menuSounds.decide); }
void PlayCancelSound() { PlayMenuSound(menuSounds.cancel); }

void BeginMenuFrame() { GetNormalSyori()->WaitFrame(); }

bool Pressed(int code) { return GetNormalSyori()->KeyState(code, 1) == 1; }

bool Held(int code) { return GetNormalSyori()->KeyState(code, 0) == 1; }

MenuKey ReadMenuKey() {
    if (Pressed(key::Z) || Pressed(key::A)) {
        PlayDecideSound();
        return MenuKey::Decide;
    }
    if (Pressed(key::X)) {
        PlayCancelSound();
        return MenuKey::Cancel;
    }
    if (Pressed(key::Up)) return MenuKey::Up;
    if (Pressed(key::Down)) return MenuKey::Down;
    return MenuKey::None;
}

void DrawMenuBackground() {
    ClearDrawScreen();
    DrawGraph(0, 0, titleBackImage, 0);
}

void DrawMenuHeader(const char* text, int margin) {
    // Passing the text through "%s" keeps a percent sign in it from being read as a format. Text
    // starts at x 10, so with the default margin a width of 200 ends at 210 and the box at 212.
    const int width = GetDrawFormatStringWidthToHandle(menuHeaderFont, "%s", text);
    DrawBox(8, 8, width + margin, 52, menu_color::Black(), 1);
    DrawFormatStringToHandle(10, 10, menu_color::Yellow(), menuHeaderFont, "%s", text);
}

int DrawRightAligned(int rightX, int y, unsigned color, int font, const char* text) {
    const int width = GetDrawFormatStringWidthToHandle(font, "%s", text);
    DrawFormatStringToHandle(rightX - width, y, color, font, "%s", text);
    return width;
}

void SetMenuBlendMode() { SetBlendOrDie(kBlendAlpha, 255); }

ScreenFont::ScreenFont(int size, bool italic) : handle_(MakeFontOrDie(size, italic)) {}

ScreenFont::~ScreenFont() { DeleteFontToHandle(handle_); }
