// The class words the scripts may name. One line per class.
#include "world/class_words.h"

#include <cstring>

#include "chara/first.h"
#include "enemy/slime.h"
#include "chara/swordman.h"
#include "chara/items.h"
#include "enemy/big_slime.h"
#include "enemy/tank_slime.h"
#include "enemy/toge.h"
#include "enemy/core.h"
#include "enemy/dark_dragon.h"

// Each row pairs the word as scripts spell it with a factory instantiated for that class. Changing
// a word breaks the scripts that use it, while renaming a class affects only its row.
std::vector<PlayerClassWord> playerClassWords = {
    {"First", MakePlayer<PlayerChara_First>},
    {"SwordMan", MakePlayer<PlayerChara_SwordMan>},
};

std::vector<EnemyClassWord> enemyClassWords = {
    {"Slime", MakeEnemy<EnemyChara_Slime>},
    {"RedSlime", MakeEnemy<EnemyChara_RedSlime>},
    {"BigSlime", MakeEnemy<EnemyChara_BigSlime>},
    {"TankSlime", MakeEnemy<EnemyChara_TankSlime>},
    {"Toge", MakeEnemy<EnemyChara_Toge>},
    {"Core", MakeEnemy<EnemyChara_Core>},
    {"DarkDragon", MakeEnemy<EnemyChara_DarkDragon>},
};

std::vector<ItemClassWord> itemClassWords = {
    {"HpRecovery", MakeItem<HpRecovery>},
};

namespace {

// Serves all three tables, because the return type follows the entry's make member. The comparison
// is exact, so "slime" does not find "Slime", and the first matching row wins. A null or unknown
// word gives null, which the Find...Class functions hand on to their callers.
template <class Entry>
auto Find(const std::vector<Entry>& table, const char* word) -> decltype(Entry::make) {
    if (!word) return nullptr;
    for (const Entry& entry : table)
        if (std::strcmp(entry.word, word) == 0) return entry.make;
    return nullptr;
}

}  // namespace

PlayerFactory FindPlayerClass(const char* word) { return Find(playerClassWords, word); }
EnemyFactory FindEnemyClass(const char* word) { return Find(enemyClassWords, word); }
ItemFactory FindItemClass(const char* word) { return Find(itemClassWords, word); }
