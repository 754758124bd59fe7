// Pick-up items. An item is owned by itemList from the moment it is linked
// (LinkItem) until it is removed (RemoveFromWorld).
#pragma once

#include "chara/mono.h"

class PlayerChara;

class Item : public Mono {
public:
    ~Item() override;
    void LeaveWorld() override;

    // Per-frame behaviour; may remove the item.
    virtual void Update() {}
    // The effect of being collected by the given character.
    virtual void PickUp(PlayerChara* collector) = 0;

    bool byPlayer = true;   // the user's character collects it
    bool byFriends = true;  // the characters in the friend slots collect it
    Item* next = nullptr;  // links in itemList
    Item* prev = nullptr;
    bool linked = false;

protected:
    Item(double startX, double startY) : Mono(startX, startY) {}
};

// The pick-up test of the collision pass: every character allowed to collect
// the item and touching it calls PickUp; the item is then removed. Returns 1
// when the item was collected (and removed).
int TestItemPickUp(Item* item);
