// The item base and the pick-up test.
#include "chara/item.h"

#include "chara/motion.h"
#include "chara/player_chara.h"
#include "world/world.h"

Item::~Item() { Item::LeaveWorld(); }

void Item::LeaveWorld() {
    if (linked) UnlinkItem(this);
}

int TestItemPickUp(Item* item) {
    bool collected = false;
    // Several characters touching the item in the same frame each collect it;
    // their states do not matter.
    if (item->byPlayer && Stage().playerChara &&
        CirclesOverlap(item->x, item->y, Stage().playerChara->x, Stage().playerChara->y, item->radius, Stage().playerChara->radius)) {
        item->PickUp(Stage().playerChara);
        collected = true;
    }
    if (item->byFriends) {
        for (PlayerChara* friendOne : Stage().friendSlots) {
            if (!friendOne) continue;
            if (CirclesOverlap(item->x, item->y, friendOne->x, friendOne->y, item->radius, friendOne->radius)) {
                item->PickUp(friendOne);
                collected = true;
            }
        }
    }
    if (!collected) return 0;
    RemoveFromWorld(item);
    return 1;
}
