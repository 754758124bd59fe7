// The pause and game-over menus: modal loops over a frozen picture of the
// stage, a cursor moved with Up and Down and a choice made with Z.
#include "script/ingame_menus.h"

#include "core/fatal.h"
#include "core/frame.h"
#include "platform/platform.h"
#include "script/story.h"
#include "world/draw.h"

namespace {

constexpr int kResume = -100;
constexpr int kQuit = -1;  // the pause menu's "ゲームを終了する"

struct MenuLayout {
    int boxTop, boxBottom;
    const char* heading;
    unsigned headingColor;
    const char* const* items;
    int itemCount;
    int firstItemY;  // the heading sits 25 px above the first item
};

void DrawMenuBox(const MenuLayout& layout, int cursor, int font15) {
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

// The loop both menus share: Z decides with choose(cursor), Esc resumes, Up
// and Down move the cursor. The deciding frame is still drawn.
template <class Choose, class DrawStage>
int RunMenu(NormalSyori& syori, const MenuLayout& layout, FrameOverlays overlays, Choose choose, DrawStage drawStage) {
    int cursor = 0;
    int code = kResume;
    for (bool decided = false; !decided;) {
        syori.WaitFrame();
        if (syori.KeyState(key::Z, 1)) {
            decided = true;
            code = choose(cursor);
        } else if (syori.KeyState(key::Esc, 1)) {
            decided = true;
        } else {
            MoveCursor(syori, cursor, layout.itemCount);
        }
        EndFrame(
            syori,
            [&] {
                ClearDrawScreen();
                drawStage();
                DrawMenuBox(layout, cursor, syori.font15.Handle());
            },
            overlays);
    }
    return code;
}

}  // namespace

int RunPauseMenu(NormalSyori& syori) {
    static const char* const kItems[] = {"ゲームを続ける", "メニューへ戻る", "ゲームを終了する"};
    const MenuLayout layout{180, 300, "　ＰＡＵＳＥ", GetColor(255, 255, 0), kItems, 3, 217};
    playClockRunning = 0;
    const int code = RunMenu(
        syori, layout, FrameOverlays::FrameRateAndPlayTime,
        [](int cursor) { return cursor == 1 ? 2 : cursor == 2 ? kQuit : kResume; },
        [] {
            DrawMap();
            DrawDecorations();
        });
    if (code == kQuit) {
        DxLib_End();
        EndProcess(0);
    }
    playClockRunning = 1;
    return code;
}

int RunGameOverMenu(NormalSyori& syori) {
    static const char* const kItems[] = {"ゲームを続ける", "メニューへ戻る"};
    const MenuLayout layout{192, 288, "　GAME OVER", GetColor(255, 0, 0), kItems, 2, 229};
    StopMusic();
    return RunMenu(
        syori, layout, FrameOverlays::FrameRate,
        [&syori](int cursor) {
            if (cursor != 0) return 1;
            ++syori.continueCount;
            return 0;
        },
        [] {
            DrawMap();
            DrawWorldObjects();
            DrawMiniGraphs();
        });
}
