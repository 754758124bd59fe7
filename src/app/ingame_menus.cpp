// The pause and game-over menus: modal loops over a frozen picture of the
// stage, a cursor moved with Up and Down and a choice made with Z.
#include "app/fatal.h"
#include "app/frame.h"
#include "platform/platform.h"
#include "script/story.h"
#include "world/draw.h"

namespace {

// Both menus take over the frame loop until a choice is made: each pass waits for a frame, reads
// the keys, then redraws the scene with the box on top if a draw is due. The layout and cursor are
// local to the call, so a menu opens on its first row. The choice goes back to the caller as a
// code, which stays at this value unless a branch sets another.
constexpr int kResume = -100;

struct MenuLayout {
    int boxTop, boxBottom;
    const char* heading;
    unsigned headingColor;
    const char* const* items;
    int itemCount;
    int firstItemY;  // the heading sits 25 px above the first item
};

// Rows are 25 px apart: with firstItemY 217, cursor 2 puts the ">>" at 267, beside the third item.
// Full alpha keeps the scene from showing through the box.
void DrawMenuBox(const MenuLayout& layout, int cursor) {
    const unsigned green = GetColor(0, 255, 0);
    SetBlendOrDie(kBlendAlpha, 255);
    DrawBox(220, layout.boxTop, 420, layout.boxBottom, GetColor(0, 0, 0), 1);
    DrawStringToHandle(257, layout.firstItemY - 25, layout.heading, layout.headingColor, font15);
    for (int i = 0; i < layout.itemCount; ++i)
        DrawStringToHandle(257, layout.firstItemY + 25 * i, layout.items[i], green, font15);
    DrawStringToHandle(232, layout.firstItemY + 25 * cursor, ">>", green, font15);
}

// Up, else Down, moves the cursor without wrapping.
void MoveCursor(Syori& syori, int& cursor, int itemCount) {
    if (syori.KeyState(key::Up, 1)) {
        if (cursor > 0) --cursor;
    } else if (syori.KeyState(key::Down, 1)) {
        if (cursor < itemCount - 1) ++cursor;
    }
}

}  // namespace

int NormalSyori::PauseMenu() {
    static const char* const kItems[] = {"ゲームを続ける", "メニューへ戻る", "ゲームを終了する"};
    const MenuLayout layout{180, 300, "　ＰＡＵＳＥ", GetColor(255, 255, 0), kItems, 3, 217};
    // The play clock stands still while the menu is open and is started again just before the
    // return.
    playClockRunning = 0;
    int cursor = 0;
    int code = kResume;
    bool decided = false, quit = false;
    while (!decided) {
        WaitFrame();
        // The cursor moves only in a frame without Z or Esc, so Z takes the row the player last
        // saw.
        if (KeyState(key::Z, 1)) {
            decided = true;
            if (cursor == 1) code = 2;
            if (cursor == 2) quit = true;
        } else if (KeyState(key::Esc, 1)) {
            decided = true;
        } else {
            MoveCursor(*this, cursor, 3);
        }
        frameProcessed = 1;
        frameDrawn = ShouldDraw();
        // A skipped draw costs no input, since the keys were read above.
        if (frameDrawn == 1) {
            ClearDrawScreen();
            DrawMap();
            DrawDecorations();
            DrawFps();
            DrawPlayTime();
            DrawMenuBox(layout, cursor);
            ScreenFlip();
        }
    }
    if (quit) {
        DxLib_End();
        EndProcess(0);
    }
    playClockRunning = 1;
    return code;
}

int NormalSyori::GameOverMenu() {
    static const char* const kItems[] = {"ゲームを続ける", "メニューへ戻る"};
    const MenuLayout layout{192, 288, "　GAME OVER", GetColor(255, 0, 0), kItems, 2, 229};
    StopMusic();
    int cursor = 0;
    int code = kResume;
    bool decided = false;
    while (!decided) {
        WaitFrame();
        if (KeyState(key::Z, 1)) {
            decided = true;
            if (cursor == 0) {
                // Counted only when the player chooses to continue; the autoplay prints this count
                // in its report.
                ++continueCount;
                code = 0;
            } else {
                code = 1;
            }
        } else if (KeyState(key::Esc, 1)) {
            decided = true;
        } else {
            MoveCursor(*this, cursor, 2);
        }
        frameProcessed = 1;
        frameDrawn = ShouldDraw();
        if (frameDrawn == 1) {
            ClearDrawScreen();
            DrawMap();
            DrawWorldObjects();
            DrawMiniGraphs();
            DrawFps();
            DrawMenuBox(layout, cursor);
            ScreenFlip();
        }
    }
    return code;
}
