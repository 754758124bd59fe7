// The choices a game starts with, as the selection, result and ranking
// screens and rank.dat code them, and what each code stands for. The
// difficulty is a Difficulty; a character is 0 First, 1 SwordMan or, for the
// friend only, 2 none.
#pragma once

#include "core/difficulty.h"

namespace chara_code {
constexpr int kFirst = 0;
constexpr int kSwordMan = 1;
constexpr int kNone = 2;
}  // namespace chara_code

// The difficulty of a row of the level selection and of the ranking filter
// (0 NORMAL, 1 HARD), and the row of a difficulty.
Difficulty DifficultyOfRow(int row);
int DifficultyRow(Difficulty difficulty);
// "NORMAL" or "HARD".
const char* DifficultyText(Difficulty difficulty);
// The class word the script run places for a character: "First", "SwordMan"
// or "Nothing".
const char* CharaClassWord(int chara);
// The name the menus show for a character, in the interface's language:
// "ファースト", "コマンド" or "なし";
// empty for a code that stands for none of them.
const char* CharaText(int chara);
