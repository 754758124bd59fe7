// Decoding the choices of a game.
#include "menu/choices.h"

Difficulty DifficultyOfRow(int row) { return row == 1 ? Difficulty::Hard : Difficulty::Normal; }

int DifficultyRow(Difficulty difficulty) { return difficulty == Difficulty::Hard ? 1 : 0; }

const char* DifficultyText(Difficulty difficulty) { return difficulty == Difficulty::Hard ? "HARD" : "NORMAL"; }

const char* CharaClassWord(int chara) {
    switch (chara) {
        case chara_code::kFirst:
            return "First";
        case chara_code::kSwordMan:
            return "SwordMan";
        default:
            return "Nothing";
    }
}

const char* CharaText(int chara) {
    switch (chara) {
        case chara_code::kFirst:
            return "ファースト";
        case chara_code::kSwordMan:
            return "コマンド";
        case chara_code::kNone:
            return "なし";
        default:
            return "";
    }
}
