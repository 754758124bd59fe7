// The class words of the placing commands: each word names the factory that
// builds its class. A word not listed here names no class (fatal error 7 where
// a class word is expected). Adding a class is one line in class_words.cpp and
// its word in class_word_list.h. Tests may add their own classes to the tables.
#pragma once

#include <vector>

#include "core/difficulty.h"

class PlayerChara;
class EnemyChara;
class Item;

using PlayerFactory = PlayerChara* (*)(int x, int y, int direction);
using EnemyFactory = EnemyChara* (*)(int x, int y, int direction, Difficulty difficulty);
using ItemFactory = Item* (*)(int x, int y);
// An ally is built for the run's difficulty, as an enemy is.
using AllyFactory = PlayerChara* (*)(int x, int y, int direction, Difficulty difficulty);

struct PlayerClassWord {
    const char* word;
    PlayerFactory make;
};
struct EnemyClassWord {
    const char* word;
    EnemyFactory make;
};
struct ItemClassWord {
    const char* word;
    ItemFactory make;
};
struct AllyClassWord {
    const char* word;
    AllyFactory make;
};

extern std::vector<PlayerClassWord> playerClassWords;
extern std::vector<EnemyClassWord> enemyClassWords;
extern std::vector<ItemClassWord> itemClassWords;
extern std::vector<AllyClassWord> allyClassWords;

// The factory of a word, or null when the word names no class.
PlayerFactory FindPlayerClass(const char* word);
EnemyFactory FindEnemyClass(const char* word);
ItemFactory FindItemClass(const char* word);
AllyFactory FindAllyClass(const char* word);

// A factory for any class built from (x, y, direction), enemies and allies
// also from the run's difficulty, items from (x, y).
template <class T>
PlayerChara* MakePlayer(int x, int y, int direction) {
    return new T(x, y, direction);
}
template <class T>
EnemyChara* MakeEnemy(int x, int y, int direction, Difficulty difficulty) {
    return new T(x, y, direction, difficulty);
}
template <class T>
PlayerChara* MakeAlly(int x, int y, int direction, Difficulty difficulty) {
    return new T(x, y, direction, difficulty);
}
template <class T>
Item* MakeItem(int x, int y) {
    return new T(x, y);
}
