// Decoding the choices of a game.
#include "menu/choices.h"

#include "core/language.h"

// Converts between menu rows, stored codes and display words by plain comparison, with no shared
// state. An unexpected value falls to a default: row 7, for example, gives Normal.
Difficulty DifficultyOfRow(int row) { return row == 1 ? Difficulty::Hard : Difficulty::Normal; }

int DifficultyRow(Difficulty difficulty) { return difficulty == Difficulty::Hard ? 1 : 0; }

const char* DifficultyText(Difficulty difficulty) { return difficulty == Difficulty::Hard ? "HARD" : "NORMAL"; }

const char* CharaClassWord(int chara) {
    switch (chara) {
        case chara_code::kFirst:
            return "First";
        case chara_code::kSwordMan:
            return "SwordMan";
        // Takes kNone and unknown codes alike, whereas CharaText tells them apart.
        default:
            return "Nothing";
    }
}

const char* CharaText(int chara) {
    switch (chara) {
        case chara_code::kFirst:
            return Tr("ファースト");
        case chara_code::kSwordMan:
            return Tr("コマンド");
        case chara_code::kNone:
            return Tr("なし");
        default:
            return "";
    }
}
