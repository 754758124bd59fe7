// Placing characters, enemies and items by their class words.
#include "script/placing.h"

#include <algorithm>
#include <cstring>

#include "chara/enemy_chara.h"
#include "chara/item.h"
#include "chara/player_chara.h"
#include "core/fatal.h"
#include "script/script.h"
#include "script/class_word_list.h"
#include "script/class_words.h"
#include "world/stage_state.h"
#include "world/world.h"

namespace {

constexpr int kFriendNameBytes = 30;

bool Same(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

// Keeps the character already in the slot (with its HP, gauges and state) and
// only moves it; a new character fills an empty slot.
void FillOrMove(PlayerChara*& slot, PlayerChara* made, int x, int y, int direction) {
    if (!slot) {
        slot = made;
        return;
    }
    slot->x = x;
    slot->y = y;
    slot->direction = direction;
    delete made;
}

}  // namespace

void PlaceChara(const char* nameArg, int x, int y, int direction, Difficulty difficulty) {
    const char* className = nameArg;
    const bool slot = Same(nameArg, class_word::kPlayerSlot) || Same(nameArg, class_word::kFriendSlot);
    if (Same(nameArg, class_word::kPlayerSlot)) className = playerCharaName;
    // No friend chosen yet counts as "Nothing".
    if (Same(nameArg, class_word::kFriendSlot)) className = friendCharaName ? friendCharaName : class_word::kNothing;
    if (Same(className, class_word::kNothing)) return;
    // The slots take only a hero's word.
    if (const AllyFactory ally = slot ? nullptr : FindAllyClass(className)) {
        LinkChara(ally(x, y, direction, difficulty));
        return;
    }
    const PlayerFactory make = FindPlayerClass(className);
    if (!make) ReportFatalError(7, fatal::kCommand, className);

    PlayerChara* made = make(x, y, direction);
    if (Same(nameArg, class_word::kPlayerSlot))
        FillOrMove(Stage().playerChara, made, x, y, direction);
    else if (Same(nameArg, class_word::kFriendSlot))
        FillOrMove(Stage().friendChara, made, x, y, direction);
    else
        LinkChara(made);  // neither updated nor drawn: a target and a zone ally only
}

void PlaceTargetChara(const char* nameArg, int x, int y, int direction, Difficulty difficulty) {
    PlaceChara(nameArg, x, y, direction, difficulty);
    // Compared with the class words: the user's character is marked by its class word.
    if (Same(nameArg, playerCharaName) && Stage().playerChara)
        Stage().playerChara->counted = true;
    else if (Same(nameArg, friendCharaName) && Stage().friendChara)
        Stage().friendChara->counted = true;
    else if (Stage().charaList)
        Stage().charaList->counted = true;
    Stage().targetAllies += 1;
}

EnemyChara* CreateEnemy(const char* className, int x, int y, int direction, Difficulty difficulty) {
    const EnemyFactory make = FindEnemyClass(className);
    if (!make) ReportFatalError(7, fatal::kCommand, className);
    return make(x, y, direction, difficulty);
}

void PlacePreparedEnemy(EnemyChara*& prepared, bool counted) {
    if (!prepared) return;
    LinkEnemy(prepared);
    if (counted) {
        Stage().remainingTargets += 1;
        prepared->counted = true;
    }
    prepared = nullptr;
}

void DeletePreparedEnemy(EnemyChara* enemy) { delete enemy; }

void PlaceItem(const char* className, int x, int y) {
    const ItemFactory make = FindItemClass(className);
    if (!make) ReportFatalError(7, fatal::kCommand, className);
    LinkItem(make(x, y));
}

void SetFriendChara(const char* className) {
    if (friendCharaName) {
        delete[] friendCharaName;
        friendCharaName = nullptr;
        RemoveFromWorld(Stage().friendChara);  // which empties the slot; the next sweep frees it
    }
    const std::size_t length = className ? std::strlen(className) : 0;
    friendCharaName = new char[std::max<std::size_t>(kFriendNameBytes, length + 1)];
    std::memcpy(friendCharaName, className ? className : "", length);
    friendCharaName[length] = '\0';
}
