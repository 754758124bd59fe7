// The world lists, their link routines and the camera.
#include "chara/enemy_chara.h"
#include "chara/item.h"
#include "chara/player_chara.h"
#include "chara/tama.h"
#include "world/camera.h"
#include "world/world.h"

PlayerChara* playerChara = nullptr;
PlayerChara* friendSlots[3] = {};
PlayerChara*& friendChara = friendSlots[0];
Chara* charaList = nullptr;
EnemyChara* enemyList = nullptr;
Tama* tamaList = nullptr;
Item* itemList = nullptr;

namespace {

// Pushes at the head of a list linked through next/prev of T.
template <class T, class Head>
void PushFront(Head& head, T* object) {
    object->prev = nullptr;
    object->next = head;
    if (head) head->prev = object;
    head = static_cast<Head>(object);
}

template <class T, class Head>
void Remove(Head& head, T* object) {
    if (object->prev)
        object->prev->next = object->next;
    else
        head = static_cast<Head>(object->next);
    if (object->next) object->next->prev = object->prev;
    object->next = nullptr;
    object->prev = nullptr;
}

}  // namespace

int CameraX() { return playerChara ? static_cast<int>(playerChara->x) : 0; }
int CameraY() { return playerChara ? static_cast<int>(playerChara->y) : 0; }

void LinkEnemy(EnemyChara* enemy) {
    if (!enemy || enemy->membership != Chara::Membership::None) return;
    PushFront(enemyList, static_cast<Chara*>(enemy));
    enemy->membership = Chara::Membership::EnemyList;
}

void LinkChara(PlayerChara* chara) {
    if (!chara || chara->membership != Chara::Membership::None) return;
    PushFront(charaList, static_cast<Chara*>(chara));
    chara->membership = Chara::Membership::CharaList;
}

Tama* LinkTama(Tama* tama) {
    if (tama && !tama->linked) {
        PushFront(tamaList, tama);
        tama->linked = true;
    }
    return tama;
}

Item* LinkItem(Item* item) {
    if (item && !item->linked) {
        PushFront(itemList, item);
        item->linked = true;
    }
    return item;
}

void UnlinkChara(Chara* chara) {
    if (chara->membership == Chara::Membership::EnemyList) Remove(enemyList, chara);
    if (chara->membership == Chara::Membership::CharaList) Remove(charaList, chara);
    chara->membership = Chara::Membership::None;
}

void UnlinkTama(Tama* tama) {
    if (!tama->linked) return;
    Remove(tamaList, tama);
    tama->linked = false;
}

void UnlinkItem(Item* item) {
    if (!item->linked) return;
    Remove(itemList, item);
    item->linked = false;
}

void DeleteCharaList() {
    while (charaList) delete charaList;
}
void DeleteEnemyList() {
    while (enemyList) delete enemyList;
}
void DeleteTamaList() {
    while (tamaList) delete tamaList;
}
void DeleteItemList() {
    while (itemList) delete itemList;
}
