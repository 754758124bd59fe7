// The pause and game-over menus: modal loops over a frozen picture of the
// stage, a cursor moved with Up and Down and a choice made with Z.
#include "script/ingame_menus.h"

#include "core/fatal.h"
#include "core/frame.h"
#include "core/language.h"
#include "platform/platform.h"
#include "platform/text_prepare.h"
#include "script/story.h"
#include "world/draw.h"

namespace {

// What RunMenu decided: the item chosen with Z, or kEscaped.
constexpr int kEscaped = -1;
constexpr int kBackToMenuItem = 1;  // "メニューへ戻る" in both menus
constexpr int kQuitItem = 2;        // the pause menu's "ゲームを終了する"

struct MenuLayout {
    int boxTop, boxBottom;
    const char* heading;
    unsigned headingColor;
    const char* const* items;
    int itemCount;
    int firstItemY;  // the heading sits 25 px above the first item
};

constexpr const char* kPauseItems[] = {TrNoop("ゲームを続ける"), TrNoop("メニューへ戻る"), TrNoop("ゲームを終了する")};
constexpr const char* kGameOverItems[] = {TrNoop("ゲームを続ける"), TrNoop("メニューへ戻る")};
constexpr const char* kPauseHeading = TrNoop("　ＰＡＵＳＥ");
constexpr const char* kGameOverHeading = "　GAME OVER";
constexpr const char* kCursor = ">>";

void DrawMenuBox(const MenuLayout& layout, int cursor, int font15) {
    const unsigned green = GetColor(0, 255, 0);
    SetBlendOrDie(kBlendAlpha, 255);
    DrawBox(220, layout.boxTop, 420, layout.boxBottom, GetColor(0, 0, 0), 1);
    DrawStringToHandle(257, layout.firstItemY - 25, Tr(layout.heading), layout.headingColor, font15);
    for (int i = 0; i < layout.itemCount; ++i)
        DrawStringToHandle(257, layout.firstItemY + 25 * i, Tr(layout.items[i]), green, font15);
    DrawStringToHandle(232, layout.firstItemY + 25 * cursor, kCursor, green, font15);
}

// Up, else Down, moves the cursor without wrapping.
void MoveCursor(Syori& syori, int& cursor, int itemCount) {
    if (syori.KeyState(key::Up, 1)) {
        if (cursor > 0) --cursor;
    } else if (syori.KeyState(key::Down, 1)) {
        if (cursor < itemCount - 1) ++cursor;
    }
}

// The loop both menus share: Z or Esc decides, Up and Down move the cursor.
// The deciding frame is still drawn.
template <class DrawStage>
int RunMenu(NormalSyori& syori, const MenuLayout& layout, FrameOverlays overlays, DrawStage drawStage) {
    int cursor = 0;
    int decision = kEscaped;
    for (bool decided = false; !decided;) {
        syori.WaitFrame();
        if (syori.KeyState(key::Z, 1)) {
            decided = true;
            decision = cursor;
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
    return decision;
}

}  // namespace

void PrepareInGameMenus(NormalSyori& syori) {
    const int font = syori.font15.Handle();
    for (const char* text : kPauseItems) PrepareStringToHandle(Tr(text), font);
    for (const char* text : {kPauseHeading, kGameOverHeading, kCursor}) PrepareStringToHandle(Tr(text), font);
}

PauseResult RunPauseMenu(NormalSyori& syori) {
    const MenuLayout layout{180, 300, kPauseHeading, GetColor(255, 255, 0), kPauseItems, 3, 217};
    playClockRunning = false;
    const int decision = RunMenu(syori, layout, FrameOverlays::FrameRateAndPlayTime, [] {
        DrawMap();
        DrawDecorations();
    });
    if (decision == kQuitItem) {
        DxLib_End();
        EndProcess(0);
    }
    playClockRunning = true;
    return decision == kBackToMenuItem ? PauseResult::BackToMenu : PauseResult::Resume;
}

GameOverResult RunGameOverMenu(NormalSyori& syori) {
    const MenuLayout layout{192, 288, kGameOverHeading, GetColor(255, 0, 0), kGameOverItems, 2, 229};
    StopMusic();
    const int decision = RunMenu(syori, layout, FrameOverlays::FrameRate, [] {
        DrawMap();
        DrawWorldObjects();
        DrawMiniGraphs();
    });
    if (decision == kEscaped) return GameOverResult::Cancelled;
    if (decision == kBackToMenuItem) return GameOverResult::BackToMenu;
    ++syori.continueCount;
    return GameOverResult::Continue;
}
