// The link, removal and sweep routines of the world lists, and the camera.
#include <cstddef>
#include <vector>

#include "chara/enemy_chara.h"
#include "chara/item.h"
#include "chara/player_chara.h"
#include "chara/tama.h"
#include "world/camera.h"
#include "world/world.h"

namespace {

// Pushes at the head of a list linked through next/prev of T.
template <class T, class Head>
void PushFront(Head& head, T* object) {
    // The old head must be linked to the object before head is overwritten, or the rest of the
    // list would be lost. The cast is needed where the head's type is derived from the type of the
    // links, as with EnemyChara and Chara.
    object->prev = nullptr;
    object->next = head;
    if (head) head->prev = object;
    head = static_cast<Head>(object);
}

template <class T, class Head>
void Remove(Head& head, T* object) {
    // An object without a prev is taken to be the head, so this may be called only for a member of
    // this very list; the callers check membership or linked first.
    if (object->prev)
        object->prev->next = object->next;
    else
        head = static_cast<Head>(object->next);
    if (object->next) object->next->prev = object->prev;
    // Only prev is cleared. The object's next stays, so a loop standing on it can still step on.
    object->prev = nullptr;
}

// The loop ends because RemoveFromWorld takes the head out of its list, which brings up the next
// one. Freeing waits until the list is empty.
template <class Head>
void RemoveAll(Head& head) {
    while (head) RemoveFromWorld(head);
    SweepRemovedObjects();
}

}  // namespace

// The cast cuts towards zero: x = 12.9 gives 12 and -12.9 gives -12. Without a user's character
// the camera stays at 0.
int CameraX() { return Stage().playerChara ? static_cast<int>(Stage().playerChara->x) : 0; }
int CameraY() { return Stage().playerChara ? static_cast<int>(Stage().playerChara->y) : 0; }

void LinkEnemy(EnemyChara* enemy) {
    // A character has one pair of links, so it can be in one list at a time; linking it again
    // would break the list it is in.
    if (!enemy || enemy->membership != Chara::Membership::None) return;
    PushFront(Stage().enemyList, static_cast<Chara*>(enemy));
    enemy->membership = Chara::Membership::EnemyList;
}

void LinkChara(PlayerChara* chara) {
    if (!chara || chara->membership != Chara::Membership::None) return;
    PushFront(Stage().charaList, static_cast<Chara*>(chara));
    chara->membership = Chara::Membership::CharaList;
}

// Hands back its argument, null included, so a call can wrap the expression that makes the
// projectile.
Tama* LinkTama(Tama* tama) {
    if (tama && !tama->linked) {
        PushFront(Stage().tamaList, tama);
        tama->linked = true;
    }
    return tama;
}

Item* LinkItem(Item* item) {
    if (item && !item->linked) {
        PushFront(Stage().itemList, item);
        item->linked = true;
    }
    return item;
}

namespace {

// The given character itself is tested first, which is why NextEscort starts from escort->next.
Chara* EscortFrom(Chara* chara) {
    while (chara && !chara->escort) chara = chara->next;
    return chara;
}

}  // namespace

Chara* FirstEscort() { return EscortFrom(Stage().charaList); }
Chara* NextEscort(const Chara* escort) { return EscortFrom(escort->next); }

// Membership tells which head to repair. It becomes None at the end, so a second call changes
// nothing and the character may be linked again.
void UnlinkChara(Chara* chara) {
    if (chara->membership == Chara::Membership::EnemyList) Remove(Stage().enemyList, chara);
    if (chara->membership == Chara::Membership::CharaList) Remove(Stage().charaList, chara);
    chara->membership = Chara::Membership::None;
}

void UnlinkTama(Tama* tama) {
    if (!tama->linked) return;
    Remove(Stage().tamaList, tama);
    tama->linked = false;
}

void UnlinkItem(Item* item) {
    if (!item->linked) return;
    Remove(Stage().itemList, item);
    item->linked = false;
}

void RemoveFromWorld(Mono* object) {
    if (!object || object->removed) return;
    // Set before LeaveWorld, so a removal of the same object from within its leaving actions
    // returns at once and the object enters the removed list only once. A second entry would free
    // it twice.
    object->removed = true;
    object->LeaveWorld();
    Stage().removed.push_back(object);
}

StageState::~StageState() {
    // By index, as in the sweep.
    for (std::size_t i = 0; i < removed.size(); ++i) delete removed[i];
}

void SweepRemovedObjects() {
    std::vector<Mono*>& removed = Stage().removed;
    // By index: whatever a destructor still removes joins the end and is freed too.
    for (std::size_t i = 0; i < removed.size(); ++i) delete removed[i];
    // The pointers are dead by now; if they stayed, the next sweep would free them again.
    removed.clear();
}

void DeleteCharaList() { RemoveAll(Stage().charaList); }
void DeleteEnemyList() { RemoveAll(Stage().enemyList); }
void DeleteTamaList() { RemoveAll(Stage().tamaList); }
void DeleteItemList() { RemoveAll(Stage().itemList); }
