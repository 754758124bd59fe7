// Pick-up items. An item is owned by itemList from the moment it is linked
// (LinkItem) and removed only by deleting it; the destructor unlinks it.
#pragma once

#include "chara/mono.h"

class PlayerChara;

class Item : public Mono {
public:
    ~Item() override;

    // Per-frame behaviour; may delete the item (the world reads the successor first).
    virtual void Update() {}
    // The effect of being collected by the given character.
    virtual void PickUp(PlayerChara* collector) = 0;

    int byPlayer = 1;   // 1 = the user's character collects it
    int byFriends = 1;  // 1 = the characters in the friend slots collect it
    Item* next = nullptr;  // links in itemList
    Item* prev = nullptr;
    bool linked = false;

protected:
    Item(double startX, double startY) : Mono(startX, startY) {}
};

// The pick-up test of the collision pass: every character allowed to collect
// the item and touching it calls PickUp; the item is then deleted. Returns 1
// when the item was collected (and deleted).
int TestItemPickUp(Item* item);
