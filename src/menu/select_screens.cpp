// The screens between the title and the game: difficulty, the controlled
// character and, once unlocked, the friend character.
#include "core/language.h"
#include "menu/choices.h"
#include "menu/menu_base.h"
#include "menu/ranking.h"
#include "menu/screens.h"

namespace {

LevelSelect* theLevelSelect = nullptr;
PlayerSelect* thePlayerSelect = nullptr;
MikataSelect* theMikataSelect = nullptr;

// The result is one of the two heroes, never the "no friend" choice; a code other than kFirst
// gives kFirst.
int OtherCharacter(int player) { return player == chara_code::kFirst ? chara_code::kSwordMan : chara_code::kFirst; }

// The item boxes and the ">>" cursor of the selection screens use a plain size-40 font.
void DrawLargeItem(int y, const char* text, int font) {
    // The box is sized from the measured text: a 120-pixel-wide text starts at x 150, ends at 270,
    // and gets a box from 99 to 272. The left part leaves room for the ">>" at x 103.
    const int width = GetDrawFormatStringWidthToHandle(font, "%s", text);
    DrawBox(99, y - 2, width + 152, y + 42, menu_color::Black(), 1);
    DrawFormatStringToHandle(150, y, menu_color::Green(), font, "%s", text);
}

// A black box with lines of text at x 150, 25 pixels apart, starting 5 below its top.
void DrawTextGroup(int top, int bottom, unsigned color, const char* const* lines, int count) {
    // The caller picks a bottom that fits the count, as nothing here checks it: with top 95, three
    // lines start at 100, 125 and 150, and the box ends at 175.
    DrawBox(99, top, 541, bottom, menu_color::Black(), 1);
    for (int i = 0; i < count; ++i)
        DrawFormatStringToHandle(150, top + 5 + 25 * i, color, menuFont, "%s", Tr(lines[i]));
}

// TRANSLATORS: each hero's first line pads the name to 16 half-width cells
// (the menu font is monospaced), so that both types start in one column.
constexpr const char* kFirstLines[] = {TrNoop("ファースト　　　遠距離射撃タイプ"), TrNoop("通常攻撃（Ｚ）：ショット"),
                                       TrNoop("特殊攻撃（Ｘ）：分裂弾"), TrNoop("ドレインフィールド（Ｓ）："),
                                       TrNoop("　前方に発射")};
// The order matters: PlayerSelect draws just the first three lines of each hero, MikataSelect all
// five, so the two drain field lines must stay last.
constexpr const char* kSwordManLines[] = {TrNoop("コマンド　　　　近距離攻撃タイプ"), TrNoop("通常攻撃（Ｚ）：斬撃"),
                                          TrNoop("特殊攻撃（Ｘ）：回転斬り"), TrNoop("ドレインフィールド（Ｓ）："),
                                          TrNoop("　コマンドが居る位置に展開")};
constexpr const char* kNoFriendLines[] = {TrNoop("味方キャラなし")};

}  // namespace

LevelSelect::~LevelSelect() {
    // The check keeps the accessor intact when the object destroyed is not the one it holds.
    if (theLevelSelect == this) theLevelSelect = nullptr;
}

PlayerSelect::~PlayerSelect() {
    if (thePlayerSelect == this) thePlayerSelect = nullptr;
}

MikataSelect::~MikataSelect() {
    if (theMikataSelect == this) theMikataSelect = nullptr;
}

Menu* GetLevelSelect() {
    if (!theLevelSelect) theLevelSelect = new LevelSelect();
    return theLevelSelect;
}

// The difficulty is overwritten on each call, but the cursor is left alone, so coming back from a
// later screen finds the same hero marked while the instance lives.
Menu* GetPlayerSelect(Difficulty difficulty) {
    if (!thePlayerSelect) thePlayerSelect = new PlayerSelect();
    thePlayerSelect->difficulty = difficulty;
    return thePlayerSelect;
}

Menu* GetMikataSelect(Difficulty difficulty, int player) {
    if (!theMikataSelect) theMikataSelect = new MikataSelect();
    theMikataSelect->difficulty = difficulty;
    theMikataSelect->player = player;
    theMikataSelect->cursor = OtherCharacter(player);
    return theMikataSelect;
}

// Each pass reads one key and moves the cursor before drawing, so the frame already shows the
// move. Decide and Cancel are acted on after EndMenuFrame, so no begun frame is left unfinished.
Menu* LevelSelect::Run() {
    SetMenuBlendMode();
    const ScreenFont large(40);
    for (;;) {
        BeginMenuFrame();
        const MenuKey key = ReadMenuKey();
        // With two rows, up and down both just swap 0 and 1, which also wraps.
        if (key == MenuKey::Up || key == MenuKey::Down) cursor = 1 - cursor;
        EndMenuFrame([&] {
            DrawMenuBackground();
            DrawMenuHeader(Tr("難易度選択"));
            DrawLargeItem(100, "NORMAL", large.handle());
            DrawLargeItem(200, "HARD", large.handle());
            // Row 0 gives y 100 and row 1 gives y 200, the heights of the two items above.
            DrawFormatStringToHandle(103, 100 * (cursor + 1), menu_color::Green(), large.handle(), ">>");
        });
        if (key == MenuKey::Decide) return GetPlayerSelect(DifficultyOfRow(cursor));
        if (key == MenuKey::Cancel) return GetTitle();
    }
}

Menu* PlayerSelect::Run() {
    SetMenuBlendMode();
    const ScreenFont large(40);
    for (;;) {
        BeginMenuFrame();
        const MenuKey key = ReadMenuKey();
        if (key == MenuKey::Up || key == MenuKey::Down) cursor = 1 - cursor;
        EndMenuFrame([&] {
            DrawMenuBackground();
            DrawMenuHeader(Tr("キャラクター選択"));
            DrawTextGroup(95, 175, menu_color::White(), kFirstLines, 3);
            DrawTextGroup(245, 325, menu_color::Orange(), kSwordManLines, 3);
            // Row 1 gives 250, level with the first text line of the box whose top is 245.
            DrawFormatStringToHandle(103, 100 + 150 * cursor, menu_color::Green(), large.handle(), ">>");
        });
        if (key == MenuKey::Decide) {
            // The friend can be chosen only after both heroes have a hard clear on record; without
            // ranking data it stays locked and the other hero becomes the friend.
            if (rankingData && rankingData->hardClearFirst && rankingData->hardClearSwordMan)
                return GetMikataSelect(difficulty, cursor);
            return MakeStarter(difficulty, cursor, OtherCharacter(cursor));
        }
        if (key == MenuKey::Cancel) return GetLevelSelect();
    }
}

Menu* MikataSelect::Run() {
    SetMenuBlendMode();
    const ScreenFont large(40);
    for (;;) {
        BeginMenuFrame();
        const MenuKey key = ReadMenuKey();
        // Three rows here, so the ends wrap explicitly: up from 0 goes to 2, down from 2 to 0.
        if (key == MenuKey::Up) cursor = cursor == 0 ? 2 : cursor - 1;
        if (key == MenuKey::Down) cursor = cursor == 2 ? 0 : cursor + 1;
        EndMenuFrame([&] {
            DrawMenuBackground();
            DrawMenuHeader(Tr("味方キャラ選択"));
            DrawTextGroup(95, 225, menu_color::White(), kFirstLines, 5);
            DrawTextGroup(245, 375, menu_color::Orange(), kSwordManLines, 5);
            DrawTextGroup(395, 445, menu_color::Grey(), kNoFriendLines, 1);
            DrawFormatStringToHandle(103, 100 + 150 * cursor, menu_color::Green(), large.handle(), ">>");
        });
        // The row number itself is passed on as the friend's code, so the order of the boxes must
        // match the character codes; row 2 is "no friend".
        if (key == MenuKey::Decide) return MakeStarter(difficulty, player, cursor);
        if (key == MenuKey::Cancel) return GetPlayerSelect(difficulty);
    }
}
