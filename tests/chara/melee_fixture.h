// Helpers of the SwordMan and item tests: a target that stands still and only
// takes hits, and one projectile step of the world.
#pragma once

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

// Every projectile moves once (a projectile may remove itself), then the
// collision pass runs; the characters do not act.
inline void ShotsOnlyFrame() {
    for (Tama* tama = Stage().tamaList; tama; tama = tama->next)
        if (!tama->removed) tama->Move();
    ResolveWorldInteractions();
}
