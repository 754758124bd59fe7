// The key configuration: which pad button acts as each of the game keys Z, X,
// A, S and Esc. Pressing a pad button on a row assigns it at once.
#include "core/config.h"
#include "core/frame.h"
#include "core/language.h"
#include "menu/menu_base.h"
#include "menu/screens.h"

namespace {

constexpr int kFunctions = 5;  // Z, X, A, S, Esc
constexpr int kDefaultsRow = 5;
constexpr int kBackRow = 6;
constexpr int kLastRow = kBackRow;
constexpr int kButtons = 10;

int ButtonBit(int button) { return pad::Button1 << (button - 1); }

// The highest pad button whose bit is in the mask, or 0 when there is none.
int ButtonNumber(int mask) {
    for (int n = kButtons; n >= 1; --n)
        if (mask & ButtonBit(n)) return n;
    return 0;
}

struct KeyMasks {
    int mask[kFunctions];
    int number[kFunctions];
};

KeyMasks LoadMasks() {
    KeyMasks m{{keyZ, keyX, keyA, keyS, keyESC}, {}};
    for (int i = 0; i < kFunctions; ++i) m.number[i] = ButtonNumber(m.mask[i]);
    return m;
}

void StoreMasks(const KeyMasks& m) {
    keyZ = m.mask[0];
    keyX = m.mask[1];
    keyA = m.mask[2];
    keyS = m.mask[3];
    keyESC = m.mask[4];
}

void DrawKeyConfig(const KeyMasks& m, int cursor) {
    static constexpr const char* kRows[kLastRow + 1] = {
        TrNoop("Ｚキー（決定・通常攻撃）"), TrNoop("Ｘキー（キャンセル・特殊攻撃）"), TrNoop("Ａキー（ワープ）"),
        TrNoop("Ｓキー（ドレインフィールド）"), TrNoop("ＥＳＣキー（ポーズ）"), TrNoop("デフォルト設定に戻す"),
        TrNoop("メニューに戻る")};
    const unsigned green = menu_color::Green();
    DrawMenuBackground();
    DrawMenuHeader(Tr("キーコンフィグ"));
    DrawBox(40, 60, 600, 224, menu_color::Black(), 1);
    DrawFormatStringToHandle(45, 65 + 22 * cursor, green, menuFont, ">>");
    for (int row = 0; row <= kLastRow; ++row) {
        DrawFormatStringToHandle(78, 65 + 22 * row, green, menuFont, "%s", Tr(kRows[row]));
        if (row >= kFunctions) continue;
        // A hand-edited mask may name no button at all.
        if (m.number[row] == 0)
            DrawFormatStringToHandle(385, 65 + 22 * row, green, menuFont, "%s", Tr("：　　なし"));
        else
            DrawFormatStringToHandle(385, 65 + 22 * row, green, menuFont, Tr("：　　%dキー"), m.number[row]);
    }
}

}  // namespace

void KeyConfigScreen() {
    KeyMasks m = LoadMasks();
    int cursor = 0;
    SetMenuBlendMode();
    for (bool leave = false; !leave;) {
        BeginMenuFrame();
        const bool decide = Pressed(key::Z) || Pressed(key::A);
        if (Pressed(key::Up)) {
            cursor = cursor == 0 ? kLastRow : cursor - 1;
        } else if (Pressed(key::Down)) {
            cursor = cursor == kLastRow ? 0 : cursor + 1;
        } else if (cursor == kDefaultsRow) {
            if (decide) {
                SetDefaultKeyMasks();
                m = LoadMasks();
                PlayDecideSound();
            }
        } else if (cursor == kBackRow) {
            if (decide) {
                PlayDecideSound();
                leave = true;
            }
        } else {
            const int state = GetJoypadInputState(kPadInputFirst);
            for (int n = 1; n <= kButtons; ++n) {
                if (state & ButtonBit(n)) {
                    m.mask[cursor] = ButtonBit(n);
                    m.number[cursor] = n;
                }
            }
        }
        EndMenuFrame([&] { DrawKeyConfig(m, cursor); });
    }
    StoreMasks(m);
    // Absorbs the press that chose to leave, so that it does not act on the Option screen.
    BeginMenuFrame();
}
