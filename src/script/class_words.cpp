// The class words the scripts may name. One line per class here, and its word
// in class_word_list.h.
#include "script/class_words.h"

#include <cstring>
#include <iterator>
#include <string_view>

#include "chara/first.h"
#include "chara/items.h"
#include "chara/scholar.h"
#include "chara/swordman.h"
#include "enemy/bat.h"
#include "enemy/big_slime.h"
#include "enemy/core.h"
#include "enemy/dark_dragon.h"
#include "enemy/mage.h"
#include "enemy/shield_slime.h"
#include "enemy/slime.h"
#include "enemy/sorcerer.h"
#include "enemy/tank_slime.h"
#include "enemy/toge.h"
#include "script/class_word_list.h"

namespace {

// Turns a class word from a script into the function that builds that class. Constant tables pair
// words with factories, and compile-time checks hold them against class_word_list.h. At start-up
// the tables are copied into vectors, and the lookups search those vectors, so an entry added at
// run time is found as well.
constexpr PlayerClassWord kGamePlayers[] = {
    {"First", MakePlayer<PlayerChara_First>},
    {"SwordMan", MakePlayer<PlayerChara_SwordMan>},
};

constexpr EnemyClassWord kGameEnemies[] = {
    {"Slime", MakeEnemy<EnemyChara_Slime>},
    {"RedSlime", MakeEnemy<EnemyChara_RedSlime>},
    {"BigSlime", MakeEnemy<EnemyChara_BigSlime>},
    {"TankSlime", MakeEnemy<EnemyChara_TankSlime>},
    {"Toge", MakeEnemy<EnemyChara_Toge>},
    {"Core", MakeEnemy<EnemyChara_Core>},
    {"DarkDragon", MakeEnemy<EnemyChara_DarkDragon>},
    {"Mage", MakeEnemy<EnemyChara_Mage>},
    {"Bat", MakeEnemy<EnemyChara_Bat>},
    {"ShieldSlime", MakeEnemy<EnemyChara_ShieldSlime>},
    {"Sorcerer", MakeEnemy<EnemyChara_Sorcerer>},
};

constexpr ItemClassWord kGameItems[] = {
    {"HpRecovery", MakeItem<HpRecovery>},
};

constexpr AllyClassWord kGameAllies[] = {
    {"Scholar", MakeAlly<PlayerChara_Scholar>},
};

// The table holds exactly the listed words, in the listed order.
template <class Entry, std::size_t N, std::size_t M>
constexpr bool SameWords(const Entry (&table)[N], const std::array<std::string_view, M>& words) {
    // Sizes are compared first, so the loop never reads past the end of the shorter list.
    if (N != M) return false;
    for (std::size_t i = 0; i < N; ++i)
        if (std::string_view(table[i].word) != words[i]) return false;
    // Order counts as well: swapping two entries in just one of the lists stops the build.
    return true;
}
static_assert(SameWords(kGamePlayers, class_word::kPlayers));
// A new enemy needs its row here, its word in kEnemies and that array's size raised from 11 to 12.
static_assert(SameWords(kGameEnemies, class_word::kEnemies));
static_assert(SameWords(kGameItems, class_word::kItems));
static_assert(SameWords(kGameAllies, class_word::kAllies));

// The first match wins, so an entry appended under an existing word is never reached. Case
// matters: "slime" does not find "Slime".
template <class Entry>
auto Find(const std::vector<Entry>& table, const char* word) -> decltype(Entry::make) {
    // strcmp must not be given a null pointer.
    if (!word) return nullptr;
    for (const Entry& entry : table)
        if (std::strcmp(entry.word, word) == 0) return entry.make;
    return nullptr;
}

}  // namespace

// Copying an entry copies the word's pointer, not its text, so the text of an added word must
// outlive the table.
std::vector<PlayerClassWord> playerClassWords(std::begin(kGamePlayers), std::end(kGamePlayers));
std::vector<EnemyClassWord> enemyClassWords(std::begin(kGameEnemies), std::end(kGameEnemies));
std::vector<ItemClassWord> itemClassWords(std::begin(kGameItems), std::end(kGameItems));
std::vector<AllyClassWord> allyClassWords(std::begin(kGameAllies), std::end(kGameAllies));

// Each lookup searches one table: "Scholar" is listed for allies, so here it gives null unless it
// was added. Check for null before calling the result.
PlayerFactory FindPlayerClass(const char* word) { return Find(playerClassWords, word); }
EnemyFactory FindEnemyClass(const char* word) { return Find(enemyClassWords, word); }
ItemFactory FindItemClass(const char* word) { return Find(itemClassWords, word); }
AllyFactory FindAllyClass(const char* word) { return Find(allyClassWords, word); }
