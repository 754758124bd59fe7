// Helpers of the SwordMan and item tests: a target that stands still and only
// takes hits, key tables for Act, and one projectile step of the world.
#pragma once

#include <initializer_list>

#include "chara/enemy_chara.h"
#include "chara/tama.h"
#include "support/world_fixture.h"
#include "world/world.h"

// An enemy that never moves or attacks; plenty of hp so that it survives.
class StandingTarget : public EnemyChara {
public:
    StandingTarget(int startX, int startY, int startDirection, Difficulty difficulty)
        : EnemyChara(startX, startY, startDirection, difficulty) {
        hp = maxHp = 1000;
        radius = 10;
    }
};

struct Keys {
    unsigned char table[256] = {};
    Keys(std::initializer_list<int> codes, unsigned char value = 1) {
        for (int code : codes) table[code] = value;
    }
};

// Every projectile moves once (a projectile may delete itself), then the
// collision pass runs; the characters do not act.
inline void ShotsOnlyFrame() {
    for (Tama* tama = tamaList; tama;) {
        Tama* next = tama->next;
        tama->Move();
        tama = next;
    }
    ResolveWorldInteractions();
}
